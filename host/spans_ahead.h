// The runs of a page's strokes and fills, worked out ahead of the drawing on a thread of its
// own: the plotting thread hands each item's runs to the device while the next items' runs are
// being found. The runs are recorded as the shape gave them, so the device sees exactly the
// calls it would see if the runs were found in between; only their finding moves.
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
  // Gives an item's runs to the sink, through the shapes' working memory; nothing for an item
  // that has none. Called on the worker, so it must only read what the plotting thread does not
  // change.
  using Find = std::function<void(const Item& item, Shape_Spans& spans, corra::Span_Sink& sink)>;

  // Whether finding runs ahead can pay: the process may run on more than one processor.
  [[nodiscard]] static bool worthwhile();

  // Starts on the items, first to last, on a thread of its own; when no thread can be had, the
  // runs are found as they are asked for, on the caller's thread.
  Spans_Ahead(std::span<const Item> items, Find find);
  Spans_Ahead(const Spans_Ahead&) = delete;
  Spans_Ahead& operator=(const Spans_Ahead&) = delete;

  // The runs of item `index`, valid until the next call; items are asked for in order, each at
  // most once. What the finding threw (running out of memory) is thrown here.
  std::span<const Span_Run> runs(size_t index);

 private:
  struct Batch {
    size_t begin = 0;  // items begin to end
    size_t end = 0;
    std::vector<Span_Run> runs;
    std::vector<size_t> item_end;  // per item, the end of its runs
  };

  // The next items' runs, from m_next on.
  void make(Batch& batch);

  std::span<const Item> m_items;
  Find m_find;
  // The worker's.
  Shape_Spans m_spans;
  size_t m_next = 0;  // the first item in no batch yet
  // The caller's: the batch it was last given.
  const Batch* m_batch = nullptr;
  Handoff_Ring<Batch> m_ring;  // last: the worker starts once everything above is made
};

}  // namespace lindram::host
