#include "platform/win/user_agent.h"

#include <cstdio>
#include <mutex>

#include "platform/win/message_box.h"
#include "platform/win/text_encoding.h"

namespace win {
namespace {

struct AgentSlot {
  std::mutex mutex;
  UserAgent* installed = nullptr;
};

AgentSlot& slot() {
  static AgentSlot agent;
  return agent;
}

}  // namespace

int RecordingUserAgent::message_box(HWND owner, std::u16string_view text,
                                    std::u16string_view caption, UINT type) {
  const int answer = default_button(type);
  boxes_.push_back({owner, std::u16string(text), std::u16string(caption), type, answer});
  std::fprintf(stderr, "[message box] %s: %s (type 0x%X, answered %d)\n", to_utf8(caption).c_str(),
               to_utf8(text).c_str(), type, answer);
  return answer;
}

UserAgent* set_user_agent(UserAgent* agent) {
  std::scoped_lock lock(slot().mutex);
  UserAgent* previous = slot().installed;
  slot().installed = agent;
  return previous;
}

UserAgent& user_agent() {
  {
    std::scoped_lock lock(slot().mutex);
    if (slot().installed != nullptr) return *slot().installed;
  }
  return default_user_agent();
}

RecordingUserAgent& default_user_agent() {
  static RecordingUserAgent agent;
  return agent;
}

}  // namespace win
