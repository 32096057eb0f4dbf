// The host's progress object while `lindram plot` runs: Ctrl-C (SIGINT) makes it answer the
// driver's question "cancelled?" with yes, so that the page ends as a cancel ends it.
#pragma once

#include <csignal>

#include "platform/morvane/zr_progress.h"

namespace lindram::host {

// Catches SIGINT while it exists and puts the previous handling back when it goes. One at a
// time.
class Interrupt_Progress final : public ZR_Progress {
 public:
  Interrupt_Progress();
  ~Interrupt_Progress() override;
  Interrupt_Progress(const Interrupt_Progress&) = delete;
  Interrupt_Progress& operator=(const Interrupt_Progress&) = delete;

  std::int32_t report_status(std::int32_t status) override;
  bool interrupted() const;

 private:
  struct sigaction m_previous {};
};

}  // namespace lindram::host
