#include "host/spans_ahead.h"

#include <algorithm>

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
    : m_items(items), m_find(std::move(find)), m_thread(&Spans_Ahead::run, this) {}

Spans_Ahead::~Spans_Ahead() {
  {
    const std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

std::span<const Span_Run> Spans_Ahead::runs(size_t index) {
  for (;;) {
    if (m_holding) {
      const Batch& batch = m_slots[m_current % slot_count];
      if (index < batch.end) {
        const size_t at = index - batch.begin;
        const size_t from = at == 0 ? 0 : batch.item_end[at - 1];
        return {batch.runs.data() + from, batch.item_end[at] - from};
      }
    }
    std::unique_lock lock(m_mutex);
    if (m_holding) {
      ++m_current;
      m_released = m_current;
      m_holding = false;
      m_changed.notify_all();
    }
    m_changed.wait(lock, [this] { return m_error || m_made > m_current || m_finished; });
    if (m_error) std::rethrow_exception(m_error);
    if (m_made == m_current) return {};  // past the last item
    m_holding = true;
  }
}

void Spans_Ahead::run() noexcept {
  try {
    size_t next = 0;
    for (size_t index = 0; next < m_items.size(); ++index) {
      {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stop || index < m_released + slot_count; });
        if (m_stop) return;
      }
      // The slot is the worker's alone until the batch is counted as made.
      Batch& batch = m_slots[index % slot_count];
      batch.begin = next;
      batch.runs.clear();
      batch.item_end.clear();
      Recorder recorder(batch.runs);
      while (next < m_items.size() && next - batch.begin < batch_items &&
             batch.runs.size() < batch_runs) {
        m_find(m_items[next], m_spans, recorder);
        batch.item_end.push_back(batch.runs.size());
        ++next;
      }
      batch.end = next;
      {
        const std::lock_guard lock(m_mutex);
        m_made = index + 1;
        if (next == m_items.size()) m_finished = true;
      }
      m_changed.notify_all();
    }
    const std::lock_guard lock(m_mutex);
    m_finished = true;
  } catch (...) {
    {
      const std::lock_guard lock(m_mutex);
      m_error = std::current_exception();
    }
    m_changed.notify_all();
    return;
  }
  m_changed.notify_all();
}

}  // namespace lindram::host
