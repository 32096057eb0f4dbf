// The host's help entry. Nothing is shown here: each call is recorded and told to the user
// agent (win::UserAgent::help_requested).
#pragma once

#include <string>
#include <vector>

#include "platform/win/window_types.h"

// Opens topic of the HTML help file; the help window's handle, always null here.
HWND _DoHtmlHelp(const WCHAR* file, const WCHAR* topic, UINT_PTR data);

namespace vomra {

struct HelpCall {
  std::u16string file;
  std::u16string topic;
  UINT_PTR data;
};

// The calls since the last clear, oldest first.
std::vector<HelpCall> help_calls();
void clear_help_calls();

}  // namespace vomra
