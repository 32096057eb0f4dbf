// A module of dialog templates for the window and framework tests (TestDialogs.dll), and its
// control ids.
#pragma once

#include "platform/win/types.h"

namespace lindram::test {

// Template kControls: every kind of control.
inline constexpr UINT kControls = 100;
inline constexpr int kAutoCheck = 1001;       // auto check box "Apply"
inline constexpr int kPlainCheck = 1002;      // check box "Manual" (the program checks it)
inline constexpr int kHelpButton = 1003;      // push button "Help"
inline constexpr int kDrawnList = 1004;       // drop-down list, owner-drawn fixed, with strings
inline constexpr int kList = 1005;            // drop-down list
inline constexpr int kEditCombo = 1006;       // drop-down combo box with an edit field
inline constexpr int kEdit = 1007;            // edit
inline constexpr int kSlider = 1008;          // trackbar with automatic ticks
inline constexpr int kLabel = 1009;           // text "Label"
inline constexpr int kPicture = 1010;         // picture of bitmap 138
inline constexpr int kGroup = 1011;           // group box "Group"
inline constexpr int kDisabledButton = 1012;  // push button "Off", disabled in the template

// Template kSmall: OK and Cancel only; not visible in its template.
inline constexpr UINT kSmall = 101;

// Template kStatus: a visible modeless window with two texts, 1041 and 1042.
inline constexpr UINT kStatus = 112;

// The module, loaded once for the test program.
HMODULE test_dialogs();

}  // namespace lindram::test
