#include "host/spans_ahead.h"

#include <utility>

#include "host/processors.h"

namespace lindram::host {
namespace {

// A batch ends after this many items or once it holds this many runs, whichever comes first,
// and after a band of an item that has more: small enough that the drawing starts at once,
// large enough that handing over is rare.
constexpr size_t batch_items = 256;
constexpr size_t batch_runs = size_t{1} << 16;

class Recorder final : public corra::Span_Sink {
 public:
  explicit Recorder(std::vector<Span_Run>& runs) : m_runs(runs) {}
  void span(int32_t y, int32_t first, int32_t last) override { m_runs.push_back({y, first, last}); }

 private:
  std::vector<Span_Run>& m_runs;
};

}  // namespace

bool Spans_Ahead::worthwhile() { return several_processors(); }

Spans_Ahead::Spans_Ahead(std::span<const Item> items, Find find)
    : m_items(items),
      m_find(std::move(find)),
      m_ring([this] { return m_next < m_items.size(); }, [this](Batch& batch) { make(batch); },
             true) {}

Spans_Ahead::Part Spans_Ahead::runs(size_t index) {
  for (;;) {
    if (m_batch == nullptr || m_part == m_batch->parts.size()) {
      m_batch = nullptr;  // the take lets go of it, whether it gives the next or throws
      m_batch = m_ring.take();
      m_part = 0;
      if (m_batch == nullptr) return {};  // past the last item
      continue;
    }
    const Batch::Item_Part& part = m_batch->parts[m_part];
    if (part.item < index) {  // what is left of an earlier item
      ++m_part;
      continue;
    }
    if (part.item > index) return {};
    const size_t from = m_part == 0 ? 0 : m_batch->parts[m_part - 1].end;
    ++m_part;
    return {{m_batch->runs.data() + from, part.end - from}, !part.last};
  }
}

void Spans_Ahead::make(Batch& batch) {
  batch.runs.clear();
  batch.parts.clear();
  Recorder recorder(batch.runs);
  while (m_next < m_items.size() && batch.parts.size() < batch_items &&
         batch.runs.size() < batch_runs) {
    const bool more = m_find(m_items[m_next], !m_started, m_spans, recorder);
    batch.parts.push_back({m_next, batch.runs.size(), !more});
    m_started = more;
    if (more) break;  // the item's next band goes in the next batch
    ++m_next;
  }
}

}  // namespace lindram::host
