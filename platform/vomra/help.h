// The host's help entry. Nothing is shown here: each call is recorded and told to the user
// agent (win::UserAgent::help_requested).
#pragma once

#include <string>
#include <vector>

#include "platform/release/host_text.h"
#include "platform/win/window_types.h"

// Opens topic of the HTML help file; the help window's handle, always null here.
HWND _DoHtmlHelp(const host_char* file, const host_char* topic, UINT_PTR data);

// WinHelp: one entry for both uses. A named topic passes the topic, command 0 and context 0;
// a context popup passes a null topic, HELP_CONTEXTPOPUP and the item's help context id.
// Recorded like _DoHtmlHelp (the context in HelpCall::data); TRUE unless the file is missing.
inline constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
BOOL _DoHelp(HWND window, const host_char* file, const host_char* topic, UINT command,
             UINT_PTR context);

namespace vomra {

struct HelpCall {
  host_string file;
  host_string topic;
  UINT_PTR data;
  HWND window = nullptr;  // _DoHelp only
  UINT command = 0;       // _DoHelp only
};

// The calls since the last clear, oldest first.
std::vector<HelpCall> help_calls();
void clear_help_calls();

}  // namespace vomra
