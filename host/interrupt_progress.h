// The host's progress object while `lindram plot` runs: Ctrl-C (SIGINT), SIGQUIT, SIGTERM and
// SIGHUP make it answer the driver's question "cancelled?" with yes, so that the page ends as a
// cancel ends it and the plot ends cancelled, whatever asked it to stop. A write of the plot's
// output that waits for a reader or a device gives up at once (the plot output's cancel
// descriptor), so that a pipe nobody reads cannot hold a cancelled plot.
#pragma once

#include <csignal>

#include "platform/morvane/zr_progress.h"

namespace lindram::host {

// Catches SIGINT, SIGQUIT, SIGTERM and SIGHUP while it exists and puts the previous handling back
// when it goes. One at a time. SIGTERM and SIGHUP stay ignored where the program was started with
// them ignored (as nohup starts it, so that a hangup leaves the plot running); SIGINT and SIGQUIT
// are taken always, as a shell starts a background job with them ignored.
class Interrupt_Progress final : public ZR_Progress {
 public:
  Interrupt_Progress();
  ~Interrupt_Progress() override;
  Interrupt_Progress(const Interrupt_Progress&) = delete;
  Interrupt_Progress& operator=(const Interrupt_Progress&) = delete;

  std::int32_t report_status(std::int32_t status) override;
  bool interrupted() const;
  // The first of the signals that arrived ("SIGINT", "SIGQUIT", "SIGTERM", "SIGHUP"); empty when
  // none did.
  const char* signal_name() const;

 private:
  static constexpr int caught_signals = 4;
  struct sigaction m_previous[caught_signals] {};
  bool m_installed[caught_signals] = {};
  // A pipe that a caught signal writes to, so that a wait on the output wakes whatever thread
  // the signal lands on; -1 when none could be made.
  int m_wake_read = -1;
  int m_wake_write = -1;
};

}  // namespace lindram::host
