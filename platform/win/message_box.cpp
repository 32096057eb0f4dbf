/*
 * Maps a message box type to the buttons it shows and the one that starts as default, and passes
 * MessageBoxW on to the user agent with a null text made empty and a null caption made "Error".
 */
#include "platform/win/message_box.h"

#include <array>

#include "platform/win/user_agent.h"

namespace win {
namespace {

struct ButtonSet {
  UINT type;
  MessageBoxButtons buttons;
};

constexpr std::array<ButtonSet, 6> button_sets{{
    {MB_OK, {{IDOK, 0, 0}, 1}},
    {MB_OKCANCEL, {{IDOK, IDCANCEL, 0}, 2}},
    {MB_ABORTRETRYIGNORE, {{IDABORT, IDRETRY, IDIGNORE}, 3}},
    {MB_YESNOCANCEL, {{IDYES, IDNO, IDCANCEL}, 3}},
    {MB_YESNO, {{IDYES, IDNO, 0}, 2}},
    {MB_RETRYCANCEL, {{IDRETRY, IDCANCEL, 0}, 2}},
}};

}  // namespace

MessageBoxButtons message_box_buttons(UINT type) {
  for (const ButtonSet& set : button_sets) {
    if (set.type == (type & MB_TYPEMASK)) return set.buttons;
  }
  // A type outside the six known sets has no buttons, and default_button then answers IDOK.
  return {{0, 0, 0}, 0};
}

int default_button(UINT type) {
  const MessageBoxButtons buttons = message_box_buttons(type);
  // The default-button bits start at bit 8, so 0x100 gives index 1; an index past the set's count
  // falls back to its first button.
  const auto index = static_cast<int>((type & MB_DEFMASK) >> 8);
  if (buttons.count == 0) return IDOK;
  return buttons.ids[index < buttons.count ? index : 0];
}

}  // namespace win

int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type) {
  return win::user_agent().message_box(owner, text != nullptr ? text : u"",
                                       caption != nullptr ? caption : u"Error", type);
}
