// How `lindram plot` shows how far it is: while a page is drawn, the page and the share of its
// commands drawn, and then the driver's spool status window, its title and its bars, as one line
// on the error stream, rewritten in place.
#pragma once

#include <chrono>
#include <cstddef>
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
  // Page `page` of `pages` (from 1) has `drawn` of its `total` commands drawn. The line follows at
  // most every 100 ms, and whenever a page starts or ends.
  void drawing(int page, int pages, std::size_t drawn, std::size_t total);

  // win::UserAgent
  void window_event(HWND window, win::WindowEvent event) override;

 private:
  void show(const std::string& line);

  std::ostream& m_out;
  bool m_show;
  std::string m_last;
  std::chrono::steady_clock::time_point m_shown_at;
};

}  // namespace lindram::host
