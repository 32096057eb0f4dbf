#include "host/interrupt_progress.h"

#include <atomic>

namespace lindram::host {

namespace {

std::atomic<bool> interrupt_seen{false};

extern "C" void on_interrupt(int) { interrupt_seen = true; }

}  // namespace

Interrupt_Progress::Interrupt_Progress() {
  interrupt_seen = false;
  struct sigaction action {};
  action.sa_handler = &on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &m_previous);
}

Interrupt_Progress::~Interrupt_Progress() { sigaction(SIGINT, &m_previous, nullptr); }

std::int32_t Interrupt_Progress::report_status(std::int32_t status) {
  if (status == ask_cancelled) return interrupt_seen ? 1 : 0;
  return ZR_Progress::report_status(status);
}

bool Interrupt_Progress::interrupted() const { return interrupt_seen; }

}  // namespace lindram::host
