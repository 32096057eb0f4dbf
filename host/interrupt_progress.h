// The host's progress object while `lindram plot` runs: Ctrl-C (SIGINT), SIGTERM and SIGHUP make
// it answer the driver's question "cancelled?" with yes, so that the page ends as a cancel ends
// it and the plot ends cancelled, whatever asked it to stop.
#pragma once

#include <csignal>

#include "platform/morvane/zr_progress.h"

namespace lindram::host {

// Catches SIGINT, SIGTERM and SIGHUP while it exists and puts the previous handling back when it
// goes. One at a time. SIGTERM and SIGHUP stay ignored where the program was started with them
// ignored (as nohup starts it, so that a hangup leaves the plot running); SIGINT is taken always,
// as a shell starts a background job with it ignored.
class Interrupt_Progress final : public ZR_Progress {
 public:
  Interrupt_Progress();
  ~Interrupt_Progress() override;
  Interrupt_Progress(const Interrupt_Progress&) = delete;
  Interrupt_Progress& operator=(const Interrupt_Progress&) = delete;

  std::int32_t report_status(std::int32_t status) override;
  bool interrupted() const;
  // The first of the signals that arrived ("SIGINT", "SIGTERM", "SIGHUP"); empty when none did.
  const char* signal_name() const;

 private:
  static constexpr int caught_signals = 3;
  struct sigaction m_previous[caught_signals] {};
  bool m_installed[caught_signals] = {};
};

}  // namespace lindram::host
