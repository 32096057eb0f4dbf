#include "tests/support/scripted_user_agent.h"

#include "platform/win/message_box.h"

namespace lindram::test {

ScriptedUserAgent::ScriptedUserAgent() : previous_(win::set_user_agent(this)) {}

ScriptedUserAgent::~ScriptedUserAgent() { win::set_user_agent(previous_); }

int ScriptedUserAgent::message_box(HWND owner, std::u16string_view text,
                                   std::u16string_view caption, UINT type) {
  int button = win::default_button(type);
  if (answers_.empty()) {
    ++unanswered_;
  } else {
    button = answers_.front();
    answers_.pop_front();
  }
  boxes_.push_back({owner, std::u16string(text), std::u16string(caption), type, button});
  return button;
}

std::vector<std::u16string> ScriptedUserAgent::texts() const {
  std::vector<std::u16string> result;
  for (const auto& box : boxes_) result.push_back(box.text);
  return result;
}

}  // namespace lindram::test
