/*
 * Progress_Line_Agent keeps one console line that it rewrites in place. From a window titled Print
 * Spool Status it shows the title, each progress bar's label and its percentage; while drawing it
 * shows the page and the share drawn. m_show turns both off. show skips a line equal to the last
 * one, and finish ends the line with a newline.
 */
#include "host/progress_line.h"

#include <ostream>

#include "platform/win/dialog_input.h"
#include "platform/win/text_encoding.h"

namespace lindram::host {

namespace {

// Example: minimum 0, maximum 200, position 50 gives 25; a range of zero or less gives 0.
int percent(const win::ControlView& bar) {
  const int span = bar.maximum - bar.minimum;
  if (span <= 0) return 0;
  const int done = bar.position - bar.minimum;
  return done >= span ? 100 : done * 100 / span;
}

}  // namespace

void Progress_Line_Agent::window_event(HWND window, win::WindowEvent event) {
  if (!m_show || event == win::WindowEvent::destroyed) return;
  const win::WindowView view = win::view_window(window);
  if (!view.title.starts_with(u"Print Spool Status")) return;
  // The labels above the bars name them: copies first when there are two bars.
  std::string line = win::to_utf8(view.title);
  std::vector<std::string> labels;
  for (const auto& control : view.controls) {
    if (control.kind == u"text" && !control.text.empty())
      labels.push_back(win::to_utf8(control.text));
  }
  // Bars take labels in order; a bar past the last label has none.
  std::size_t bar = 0;
  for (const auto& control : view.controls) {
    if (control.kind != u"progress bar") continue;
    line += "  ";
    if (bar < labels.size()) line += labels[bar] + " ";
    line += std::to_string(percent(control)) + "%";
    ++bar;
  }
  show(line);
}

void Progress_Line_Agent::drawing(int page, int pages, std::size_t drawn, std::size_t total) {
  if (!m_show) return;
  const auto now = std::chrono::steady_clock::now();
  // A page's first and last calls always show; others wait 100 ms since the last shown.
  const bool page_edge = drawn == 0 || drawn >= total;
  if (!page_edge && now - m_shown_at < std::chrono::milliseconds(100)) return;
  // drawn >= total also catches total of zero, so the division never divides by zero.
  const std::size_t share = drawn >= total ? 100 : drawn * 100 / total;
  show("Drawing page " + std::to_string(page) + " of " + std::to_string(pages) + "  " +
       std::to_string(share) + "%");
  m_shown_at = now;
}

void Progress_Line_Agent::show(const std::string& line) {
  if (line == m_last) return;
  // Blanks over what is left of a longer line before.
  const std::size_t shown = line.size();
  // Example: 9 characters after 12 are followed by 3 blanks.
  m_out << '\r' << line << std::string(m_last.size() > shown ? m_last.size() - shown : 0, ' ')
        << std::flush;
  m_last = line;
}

void Progress_Line_Agent::finish() {
  if (!m_last.empty()) m_out << '\n' << std::flush;
  // Clearing makes the next line have nothing to blank over.
  m_last.clear();
}

}  // namespace lindram::host
