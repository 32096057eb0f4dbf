#include "host/spans_ahead.h"

#include <utility>

#include "host/processors.h"

namespace lindram::host {
namespace {

// A batch ends after this many items or once it holds this many runs, whichever comes first:
// small enough that the drawing starts at once, large enough that handing over is rare.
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

std::span<const Span_Run> Spans_Ahead::runs(size_t index) {
  while (m_batch == nullptr || index >= m_batch->end) {
    m_batch = nullptr;  // the take lets go of it, whether it gives the next or throws
    m_batch = m_ring.take();
    if (m_batch == nullptr) return {};  // past the last item
  }
  const size_t at = index - m_batch->begin;
  const size_t from = at == 0 ? 0 : m_batch->item_end[at - 1];
  return {m_batch->runs.data() + from, m_batch->item_end[at] - from};
}

void Spans_Ahead::make(Batch& batch) {
  batch.begin = m_next;
  batch.runs.clear();
  batch.item_end.clear();
  Recorder recorder(batch.runs);
  while (m_next < m_items.size() && m_next - batch.begin < batch_items &&
         batch.runs.size() < batch_runs) {
    m_find(m_items[m_next], m_spans, recorder);
    batch.item_end.push_back(batch.runs.size());
    ++m_next;
  }
  batch.end = m_next;
}

}  // namespace lindram::host
