// The runs of a page's strokes and fills, worked out ahead of the drawing on a thread of its
// own: the plotting thread hands each item's runs to the device while the next items' runs are
// being found. The runs are recorded as the shape gave them, so the device sees exactly the
// calls it would see if the runs were found in between; only their finding moves. An item's
// runs are found a band of rows at a time (shape_spans.h), and a long item's bands come in
// parts of their own, so that what is held ahead stays bounded by the batches, not by the item,
// and the caller can stop between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "host/drawing.h"
#include "host/handoff_ring.h"
#include "host/shape_spans.h"

namespace lindram::host {

struct Span_Run {
  int32_t y;
  int32_t first;
  int32_t last;
};

class Spans_Ahead {
 public:
  // Gives the next band of an item's runs to the sink, through the shapes' working memory
  // (`start`: the item's first band), and answers whether more of them are left; nothing for an
  // item that has none. Called on the worker, so it must only read what the plotting thread
  // does not change.
  using Find =
      std::function<bool(const Item& item, bool start, Shape_Spans& spans, corra::Span_Sink& sink)>;

  // Whether finding runs ahead can pay: the process may run on more than one processor.
  [[nodiscard]] static bool worthwhile();

  // Starts on the items, first to last, on a thread of its own; when no thread can be had, the
  // runs are found as they are asked for, on the caller's thread.
  Spans_Ahead(std::span<const Item> items, Find find);
  Spans_Ahead(const Spans_Ahead&) = delete;
  Spans_Ahead& operator=(const Spans_Ahead&) = delete;

  // The next part of item `index`'s runs, valid until the next call, and whether more parts of
  // them follow. Items are asked for in order, an item's parts until none follows (or not at
  // all, or not to the end: what is left of an item is passed over when a later one is asked
  // for). What the finding threw (running out of memory) is thrown here.
  struct Part {
    std::span<const Span_Run> runs;
    bool more = false;
  };
  Part runs(size_t index);

 private:
  struct Batch {
    struct Item_Part {
      size_t item;
      size_t end;  // of its runs
      bool last;   // of the item's parts
    };
    std::vector<Span_Run> runs;
    std::vector<Item_Part> parts;
  };

  // The next items' runs, from m_next on.
  void make(Batch& batch);

  std::span<const Item> m_items;
  Find m_find;
  // The worker's.
  Shape_Spans m_spans;
  size_t m_next = 0;       // the first item not yet found whole
  bool m_started = false;  // whether m_next's first band is found
  // The caller's: the batch it was last given, and the first of its parts not yet given.
  const Batch* m_batch = nullptr;
  size_t m_part = 0;
  Handoff_Ring<Batch> m_ring;  // last: the worker starts once everything above is made
};

}  // namespace lindram::host
