// The user of `lindram configure`: prints every dialog and message box it is shown and answers
// with the commands it reads (configure_command.h), from a script or the terminal. A command
// that cannot be read or that the dialog refuses is reported with its line and changes nothing;
// a script goes on, so that every bad line is reported, but it has failed (`script_failed_at`).
// When the commands run out, the dialog is cancelled. Signals the host holds back
// (held_signals.h) are let through while a command is awaited.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "host/configure_command.h"
#include "platform/win/user_agent.h"

namespace lindram::host {

class Console_User_Agent final : public win::UserAgent {
 public:
  // `source` names the script in messages; empty for the terminal, which gets a prompt.
  Console_User_Agent(std::istream& commands, std::string source, std::ostream& out);

  // win::UserAgent
  int message_box(HWND owner, std::u16string_view text, std::u16string_view caption,
                  UINT type) override;
  std::optional<win::DialogInput> next_input(HWND dialog) override;
  void input_refused(HWND dialog, const win::DialogInput& input, win::InputResult why) override;
  void help_requested(std::u16string_view file, std::u16string_view topic) override;
  std::optional<std::u16string> choose_file(const win::FileDialogRequest& request) override;
  std::optional<int> pick_colour(int current_index, bool context_has_palette) override;

  // After the custom properties closed: true when the next command is reopen; false at the end
  // of the commands. Other commands are reported and skipped.
  bool reopen_requested();

  // Prints what the user sees of a window and its controls.
  void show(HWND window);

  // The script line of the first command that was reported as refused or unreadable; 0 while
  // none was, and always 0 at the terminal, where the user sees the report and tries again.
  int script_failed_at() const { return m_failed_at; }

 private:
  // The next command, reporting (and skipping) lines that cannot be read; nullopt at the end.
  std::optional<Configure_Command> next_command();
  void complain(const std::string& why);
  static bool cancels(const Configure_Command& command);

  std::istream& m_commands;
  std::string m_source;
  std::ostream& m_out;
  int m_line = 0;
  int m_failed_at = 0;
  HWND m_shown = nullptr;
};

// The dialog input of a command (not for show).
win::DialogInput dialog_input_of(const Configure_Command& command);

}  // namespace lindram::host
