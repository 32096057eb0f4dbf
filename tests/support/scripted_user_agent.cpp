/*
 * Implements the scripted user agent. The constructor installs it in place of the current agent
 * and the destructor puts that agent back, so instances must be destroyed in reverse order of
 * creation. Each callback takes its answer from the front of its own queue, or falls back to the
 * default button or to a cancel. Every call is recorded for the test to inspect.
 */
#include "tests/support/scripted_user_agent.h"

#include "platform/win/message_box.h"

namespace lindram::test {

ScriptedUserAgent::ScriptedUserAgent() : previous_(win::set_user_agent(this)) {}

ScriptedUserAgent::~ScriptedUserAgent() { win::set_user_agent(previous_); }

int ScriptedUserAgent::message_box(HWND owner, std::u16string_view text,
                                   std::u16string_view caption, UINT type) {
  // With no scripted answer, the box gets the button its type marks as default, and the box counts
  // as unanswered.
  int button = win::default_button(type);
  if (answers_.empty()) {
    ++unanswered_;
  } else {
    button = answers_.front();
    answers_.pop_front();
  }
  // The record keeps the button that was returned, whether it was scripted or the default.
  boxes_.push_back({owner, std::u16string(text), std::u16string(caption), type, button});
  return button;
}

std::optional<win::DialogInput> ScriptedUserAgent::next_input(HWND dialog) {
  asking_.push_back(dialog);
  // Steps run one after another until an input turns up. When the script runs out, the result is
  // nullopt.
  while (!inputs_.empty()) {
    Scripted next = std::move(inputs_.front());
    inputs_.pop_front();
    if (auto* input = std::get_if<win::DialogInput>(&next)) return *input;
    // A step may queue further inputs; they come before the rest of the script.
    std::deque<Scripted> rest = std::move(inputs_);
    inputs_.clear();
    std::get<std::function<void(HWND)>>(next)(dialog);
    for (auto& item : rest) inputs_.push_back(std::move(item));
  }
  return std::nullopt;
}

void ScriptedUserAgent::input_refused(HWND /*dialog*/, const win::DialogInput& input,
                                      win::InputResult why) {
  refusals_.push_back({input, why});
}

std::optional<std::u16string> ScriptedUserAgent::choose_file(
    const win::FileDialogRequest& request) {
  file_requests_.push_back(request);
  if (files_.empty()) return std::nullopt;
  // A queued nullopt cancels just as an empty queue does, but it also uses up its entry.
  std::optional<std::u16string> path = std::move(files_.front());
  files_.pop_front();
  return path;
}

std::optional<int> ScriptedUserAgent::pick_colour(int current_index, bool context_has_palette) {
  colour_requests_.push_back({current_index, context_has_palette});
  if (colours_.empty()) return std::nullopt;
  const std::optional<int> index = colours_.front();
  colours_.pop_front();
  return index;
}

// Help requests are neither answered nor recorded.
void ScriptedUserAgent::help_requested(std::u16string_view /*file*/,
                                       std::u16string_view /*topic*/) {}

void ScriptedUserAgent::window_event(HWND window, win::WindowEvent event) {
  window_events_.push_back({window, event});
}

std::vector<std::u16string> ScriptedUserAgent::texts() const {
  std::vector<std::u16string> result;
  for (const auto& box : boxes_) result.push_back(box.text);
  return result;
}

}  // namespace lindram::test
