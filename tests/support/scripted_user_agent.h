// A user agent for tests: installs itself for its lifetime, answers from a queue and records
// every message box shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/win/user_agent.h"

namespace lindram::test {

class ScriptedUserAgent final : public win::UserAgent {
 public:
  ScriptedUserAgent();
  ~ScriptedUserAgent() override;

  // Queues the answer to the next message box. With the queue empty a box gets its default
  // button and counts as unanswered.
  void answer(int button) { answers_.push_back(button); }

  // win::UserAgent
  int message_box(HWND owner, std::u16string_view text, std::u16string_view caption,
                  UINT type) override;

  const std::vector<win::MessageBoxRecord>& message_boxes() const { return boxes_; }
  std::vector<std::u16string> texts() const;
  int unanswered() const { return unanswered_; }
  std::size_t pending_answers() const { return answers_.size(); }

 private:
  win::UserAgent* previous_;
  std::deque<int> answers_;
  std::vector<win::MessageBoxRecord> boxes_;
  int unanswered_ = 0;
};

}  // namespace lindram::test
