/*
 * Holds the installed user agent in a static slot guarded by a mutex. set_user_agent swaps it and
 * returns the agent before, and user_agent reads it, falling back to the static recording agent
 * when it is null. The lock covers only the pointer, so calls into the agent itself run unlocked.
 * The base class's hooks other than message_box do nothing or answer nullopt.
 */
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
  // The record keeps the texts as owned copies, since the views it was given may not outlive the
  // call.
  boxes_.push_back({owner, std::u16string(text), std::u16string(caption), type, answer});
  // The texts are converted to UTF-8 for the terminal, so unpaired surrogates show as U+FFFD.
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

namespace win {

std::optional<DialogInput> UserAgent::next_input(HWND /*dialog*/) { return std::nullopt; }

void UserAgent::input_refused(HWND /*dialog*/, const DialogInput& /*input*/, InputResult /*why*/) {}

std::optional<std::u16string> UserAgent::choose_file(const FileDialogRequest& /*request*/) {
  return std::nullopt;
}

std::optional<int> UserAgent::pick_colour(int /*current_index*/, bool /*context_has_palette*/) {
  return std::nullopt;
}

void UserAgent::help_requested(std::u16string_view /*file*/, std::u16string_view /*topic*/) {}

void UserAgent::window_event(HWND /*window*/, WindowEvent /*event*/) {}

}  // namespace win
