/*
 * Records each help request in one process-wide list behind a mutex, then passes its file and
 * topic to the user agent; no help window is ever opened. help_calls copies the list under the
 * same lock and clear_help_calls empties it, so callers see requests in the order they were
 * recorded.
 */
#include "platform/vomra/help.h"

#include <mutex>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/user_agent.h"

namespace {

struct Calls {
  std::mutex mutex;
  std::vector<vomra::HelpCall> list;
};

Calls& calls() {
  static Calls recorded;
  return recorded;
}

}  // namespace

HWND _DoHtmlHelp(const host_char* file, const host_char* topic, UINT_PTR data) {
  // A null file or topic is stored as empty text, so a recorded HelpCall never holds a null
  // pointer.
  vomra::HelpCall call{file != nullptr ? file : HT(""), topic != nullptr ? topic : HT(""), data};
  {
    std::scoped_lock lock(calls().mutex);
    calls().list.push_back(call);
  }
  // The agent is told after the lock is released, so a help_requested handler may call help_calls
  // or clear_help_calls without waiting on this thread's own lock.
  win::user_agent().help_requested(win::wide_text(call.file), win::wide_text(call.topic));
  return nullptr;
}

BOOL _DoHelp(HWND window, const host_char* file, const host_char* topic, UINT command,
             UINT_PTR context) {
  // A null or empty file answers FALSE before anything is recorded or told to the agent.
  if (file == nullptr || *file == HT('\0')) return FALSE;
  vomra::HelpCall call{file, topic != nullptr ? topic : HT(""), context, window, command};
  {
    std::scoped_lock lock(calls().mutex);
    calls().list.push_back(call);
  }
  win::user_agent().help_requested(win::wide_text(call.file), win::wide_text(call.topic));
  return TRUE;
}

namespace vomra {

std::vector<HelpCall> help_calls() {
  std::scoped_lock lock(calls().mutex);
  return calls().list;
}

void clear_help_calls() {
  std::scoped_lock lock(calls().mutex);
  calls().list.clear();
}

}  // namespace vomra
