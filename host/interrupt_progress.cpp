#include "host/interrupt_progress.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>

#include "platform/morvane/zr_plot_output.h"

namespace lindram::host {

namespace {

struct Caught_Signal {
  int number;
  const char* name;
  bool even_if_ignored;
};
constexpr Caught_Signal caught[] = {{SIGINT, "SIGINT", true},
                                    {SIGQUIT, "SIGQUIT", true},
                                    {SIGTERM, "SIGTERM", false},
                                    {SIGHUP, "SIGHUP", false}};

// The first signal caught, 0 before any, and the pipe end the handler writes to, -1 when none:
// lock-free atomics, so that the handler may use them.
std::atomic<int> signal_seen{0};
std::atomic<int> wake_write{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void on_signal(int number) {
  const int saved_errno = errno;
  int none = 0;
  signal_seen.compare_exchange_strong(none, number);
  // The pipe stays readable from the first signal on; a full one is readable already.
  if (const int wake = wake_write; wake >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake, &byte, 1);
  }
  errno = saved_errno;
}

}  // namespace

Interrupt_Progress::Interrupt_Progress() {
  signal_seen = 0;
  if (int ends[2]; ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    m_wake_read = ends[0];
    m_wake_write = ends[1];
    wake_write = m_wake_write;
    ZR_Plot_Output::set_cancel_descriptor(m_wake_read);
  }
  // Without SA_RESTART, so that a write waiting on this thread returns to be looked at again.
  struct sigaction action {};
  action.sa_handler = &on_signal;
  action.sa_flags = 0;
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
  if (m_wake_read < 0) return;
  ZR_Plot_Output::set_cancel_descriptor(-1);
  wake_write = -1;
  ::close(m_wake_write);
  ::close(m_wake_read);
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
