// The user: every modal interaction is answered by the installed user agent. Tests install a
// scripted one, the host program one that reads commands from a script or the terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/dialog_input.h"
#include "platform/win/types.h"
#include "platform/win/window_types.h"

namespace win {

struct MessageBoxRecord {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  UINT type;
  int answer;
};

// An open or save file dialog as the user sees it.
struct FileDialogRequest {
  bool save;
  HWND owner;
  std::u16string title;
  std::u16string initial_folder;
  std::u16string file_name;  // proposed
  std::u16string filter;     // pairs of description and pattern, separated by '|'
  std::u16string default_extension;
  DWORD flags;
};

// A modeless window's life as the host may watch it.
enum class WindowEvent { created, changed, destroyed };

class UserAgent {
 public:
  UserAgent() = default;
  UserAgent(const UserAgent&) = delete;
  UserAgent& operator=(const UserAgent&) = delete;
  virtual ~UserAgent() = default;

  // Returns the id of the button pressed; it must be one the box of this type shows.
  virtual int message_box(HWND owner, std::u16string_view text, std::u16string_view caption,
                          UINT type) = 0;

  // The next input to the dialog of the innermost modal run; nullopt when the user has nothing
  // more to do (the run then closes the dialog). The default has nothing.
  virtual std::optional<DialogInput> next_input(HWND dialog);
  // An input that the dialog refused (see apply_input); the default ignores it.
  virtual void input_refused(HWND dialog, const DialogInput& input, InputResult why);

  // The path chosen in a file dialog (a Windows path; relative paths are taken in the initial
  // folder), nullopt for Cancel. The default cancels.
  virtual std::optional<std::u16string> choose_file(const FileDialogRequest& request);

  // The colour picker: the index chosen, nullopt for Cancel. The default cancels.
  virtual std::optional<int> pick_colour(int current_index, bool context_has_palette);

  // A help topic was asked for; the default ignores it.
  virtual void help_requested(std::u16string_view file, std::u16string_view topic);

  // A modeless top-level window was created, changed (its text, or a child's text, state,
  // position or range) or is being destroyed. Nothing is asked of the user. The default
  // ignores it.
  virtual void window_event(HWND window, WindowEvent event);
};

// The agent used when none is installed: records every message box, writes it to standard
// error and answers with the box's default button (IDOK for MB_OK and MB_OKCANCEL); has no
// dialog input, cancels file dialogs and the colour picker.
class RecordingUserAgent : public UserAgent {
 public:
  // UserAgent
  int message_box(HWND owner, std::u16string_view text, std::u16string_view caption,
                  UINT type) override;

  const std::vector<MessageBoxRecord>& message_boxes() const { return boxes_; }
  void clear() { boxes_.clear(); }

 private:
  std::vector<MessageBoxRecord> boxes_;
};

// Installs an agent (null: the default agent) and returns the one installed before, null when
// that was the default. The agent is not owned.
UserAgent* set_user_agent(UserAgent* agent);
UserAgent& user_agent();

// Installs an agent for its own lifetime, then puts back the one before.
class Installed_User_Agent {
 public:
  explicit Installed_User_Agent(UserAgent& agent) : m_previous(set_user_agent(&agent)) {}
  Installed_User_Agent(const Installed_User_Agent&) = delete;
  Installed_User_Agent& operator=(const Installed_User_Agent&) = delete;
  ~Installed_User_Agent() { set_user_agent(m_previous); }

 private:
  UserAgent* m_previous;
};
RecordingUserAgent& default_user_agent();

}  // namespace win
