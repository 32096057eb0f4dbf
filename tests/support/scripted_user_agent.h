// A user agent for tests: installs itself for its lifetime, answers from queues and records
// what the user was shown.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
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

  // Queues the next dialog input; with the queue empty the user has nothing more to do (the
  // modal run closes its dialog).
  void input(win::DialogInput input) { inputs_.push_back(std::move(input)); }
  // Queues a step that runs instead of an input, e.g. to look at the dialog; it may queue
  // inputs itself and runs before the inputs queued after it.
  void step(std::function<void(HWND dialog)> action) { inputs_.push_back(std::move(action)); }

  // Queues the answer of the next file dialog; nullopt cancels. With the queue empty: cancel.
  void file(std::optional<std::u16string> path) { files_.push_back(std::move(path)); }
  // Queues the answer of the next colour picker; nullopt cancels. With the queue empty: cancel.
  void colour(std::optional<int> index) { colours_.push_back(index); }

  // win::UserAgent
  int message_box(HWND owner, std::u16string_view text, std::u16string_view caption,
                  UINT type) override;
  std::optional<win::DialogInput> next_input(HWND dialog) override;
  void input_refused(HWND dialog, const win::DialogInput& input, win::InputResult why) override;
  std::optional<std::u16string> choose_file(const win::FileDialogRequest& request) override;
  std::optional<int> pick_colour(int current_index, bool context_has_palette) override;
  void help_requested(std::u16string_view file, std::u16string_view topic) override;
  void window_event(HWND window, win::WindowEvent event) override;

  const std::vector<win::MessageBoxRecord>& message_boxes() const { return boxes_; }
  std::vector<std::u16string> texts() const;
  int unanswered() const { return unanswered_; }
  std::size_t pending_answers() const { return answers_.size(); }
  std::size_t pending_inputs() const { return inputs_.size(); }

  struct Refusal {
    win::DialogInput input;
    win::InputResult why;
  };
  const std::vector<Refusal>& refusals() const { return refusals_; }
  const std::vector<win::FileDialogRequest>& file_requests() const { return file_requests_; }
  struct ColourRequest {
    int current_index;
    bool has_palette;
  };
  const std::vector<ColourRequest>& colour_requests() const { return colour_requests_; }
  struct WindowEventRecord {
    HWND window;
    win::WindowEvent event;
  };
  const std::vector<WindowEventRecord>& window_events() const { return window_events_; }
  // The dialogs that asked for input, in order (one entry per input asked for).
  const std::vector<HWND>& asking_dialogs() const { return asking_; }

 private:
  using Scripted = std::variant<win::DialogInput, std::function<void(HWND)>>;

  win::UserAgent* previous_;
  std::deque<int> answers_;
  std::deque<Scripted> inputs_;
  std::deque<std::optional<std::u16string>> files_;
  std::deque<std::optional<int>> colours_;
  std::vector<win::MessageBoxRecord> boxes_;
  std::vector<Refusal> refusals_;
  std::vector<win::FileDialogRequest> file_requests_;
  std::vector<ColourRequest> colour_requests_;
  std::vector<WindowEventRecord> window_events_;
  std::vector<HWND> asking_;
  int unanswered_ = 0;
};

}  // namespace lindram::test
