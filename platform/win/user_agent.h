// The user: every modal interaction is answered by the installed user agent. Tests install a
// scripted one, the host program one that reads commands from a script or the terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace win {

struct MessageBoxRecord {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  UINT type;
  int answer;
};

// Later work adds the dialog inputs (click, select, type, close) as further virtual members
// with defaults, so existing agents keep compiling.
class UserAgent {
 public:
  UserAgent() = default;
  UserAgent(const UserAgent&) = delete;
  UserAgent& operator=(const UserAgent&) = delete;
  virtual ~UserAgent() = default;

  // Returns the id of the button pressed; it must be one the box of this type shows.
  virtual int message_box(HWND owner, std::u16string_view text, std::u16string_view caption,
                          UINT type) = 0;
};

// The agent used when none is installed: records every message box, writes it to standard
// error and answers with the box's default button (IDOK for MB_OK and MB_OKCANCEL).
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
RecordingUserAgent& default_user_agent();

}  // namespace win
