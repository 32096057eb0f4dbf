// How `lindram plot` shows the driver's spool status window: the window's title and its bars as
// one line on the error stream, rewritten in place as the bars move.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/win/user_agent.h"

namespace lindram::host {

// The host's user agent while a plot runs: message boxes as the default agent has them, and the
// status window as a progress line when `show` is set.
class Progress_Line_Agent final : public win::RecordingUserAgent {
 public:
  Progress_Line_Agent(std::ostream& out, bool show) : m_out(out), m_show(show) {}
  // Ends the line, if one was shown.
  void finish();

  // win::UserAgent
  void window_event(HWND window, win::WindowEvent event) override;

 private:
  std::ostream& m_out;
  bool m_show;
  std::string m_last;
};

}  // namespace lindram::host
