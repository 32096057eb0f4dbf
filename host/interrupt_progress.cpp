#include "host/interrupt_progress.h"

#include <atomic>
#include <iterator>

namespace lindram::host {

namespace {

struct Caught_Signal {
  int number;
  const char* name;
  bool even_if_ignored;
};
constexpr Caught_Signal caught[] = {
    {SIGINT, "SIGINT", true}, {SIGTERM, "SIGTERM", false}, {SIGHUP, "SIGHUP", false}};

// The first signal caught, 0 before any; a lock-free atomic, so that the handler may set it.
std::atomic<int> signal_seen{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void on_signal(int number) {
  int none = 0;
  signal_seen.compare_exchange_strong(none, number);
}

}  // namespace

Interrupt_Progress::Interrupt_Progress() {
  signal_seen = 0;
  struct sigaction action {};
  action.sa_handler = &on_signal;
  sigemptyset(&action.sa_mask);
  static_assert(std::size(caught) == caught_signals);
  for (int i = 0; i < caught_signals; ++i) {
    if (sigaction(caught[i].number, nullptr, &m_previous[i]) != 0) continue;
    if (m_previous[i].sa_handler == SIG_IGN && !caught[i].even_if_ignored) continue;
    m_installed[i] = sigaction(caught[i].number, &action, nullptr) == 0;
  }
}

Interrupt_Progress::~Interrupt_Progress() {
  for (int i = 0; i < caught_signals; ++i) {
    if (m_installed[i]) sigaction(caught[i].number, &m_previous[i], nullptr);
  }
}

std::int32_t Interrupt_Progress::report_status(std::int32_t status) {
  if (status == ask_cancelled) return interrupted() ? 1 : 0;
  return ZR_Progress::report_status(status);
}

bool Interrupt_Progress::interrupted() const { return signal_seen != 0; }

const char* Interrupt_Progress::signal_name() const {
  const int seen = signal_seen;
  for (const Caught_Signal& signal : caught) {
    if (signal.number == seen) return signal.name;
  }
  return "";
}

}  // namespace lindram::host
