// The dialog templates of test_dialogs.h.
#include "platform/win/dialog_template.h"
#include "platform/win/messages.h"
#include "platform/win/module_image.h"
#include "tests/support/test_dialogs.h"

namespace {

using namespace lindram::test;

// Every control is a visible child; each entry adds its own tab stop and class styles.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Each entry gives the class, text, control id, style, position and size. Ids 1 and 2 are the
// dialog ids for OK and Cancel. With CBS_HASSTRINGS, the owner-drawn list keeps its item strings
// as well as drawing them. The picture entry's extra last field is the bitmap 138 of
// test_dialogs.h.
constexpr win::DialogItemTemplate kControlItems[] = {
    {win::kButtonClass, u"OK", 1, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 100, 50, 14},
    {win::kButtonClass, u"Cancel", 2, kChild | WS_TABSTOP | BS_PUSHBUTTON, 70, 100, 50, 14},
    {win::kButtonClass, u"Apply", kAutoCheck, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 10, 60,
     10},
    {win::kButtonClass, u"Manual", kPlainCheck, kChild | WS_TABSTOP | BS_CHECKBOX, 80, 10, 60, 10},
    {win::kButtonClass, u"Help", kHelpButton, kChild | WS_TABSTOP, 130, 100, 50, 14},
    {win::kComboBoxClass, nullptr, kDrawnList,
     kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 10,
     25, 80, 100},
    {win::kComboBoxClass, nullptr, kList, kChild | WS_TABSTOP | CBS_DROPDOWNLIST, 100, 25, 80, 60},
    {win::kComboBoxClass, nullptr, kEditCombo, kChild | WS_TABSTOP | CBS_DROPDOWN, 10, 45, 80, 60},
    {win::kEditClass, nullptr, kEdit, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 100, 45, 40,
     12},
    {win::kTrackbarClass, nullptr, kSlider, kChild | WS_TABSTOP | TBS_AUTOTICKS, 10, 65, 95, 23},
    {win::kStaticClass, u"Label", kLabel, kChild | SS_LEFT, 120, 65, 40, 8},
    {win::kStaticClass, nullptr, kPicture, kChild | SS_BITMAP, 120, 75, 64, 16, 138},
    {win::kButtonClass, u"Group", kGroup, kChild | BS_GROUPBOX, 5, 5, 190, 90},
    {win::kButtonClass, u"Off", kDisabledButton, kChild | WS_DISABLED | WS_TABSTOP, 190, 100, 30,
     14},
};

// Only the two standard ids 1 and 2, so Enter and Escape end the dialog through OK and Cancel.
constexpr win::DialogItemTemplate kSmallItems[] = {
    {win::kButtonClass, u"OK", 1, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 30, 50, 14},
    {win::kButtonClass, u"Cancel", 2, kChild | WS_TABSTOP, 70, 30, 50, 14},
};

// The two static texts carry ids 1041 and 1042, which test_dialogs.h lists for kStatus.
constexpr win::DialogItemTemplate kStatusItems[] = {
    {win::kStaticClass, u"Number of Copies", 1041, kChild, 10, 6, 60, 8},
    {win::kStaticClass, u"Current Page", 1042, kChild, 10, 36, 43, 8},
};

// DS_SETFONT makes each template's font name and point size apply to the dialog.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Each dialog lists its template id, caption, style, position and size, font name and point size,
// and items. kStatus alone uses a 9-point font.
constexpr win::DialogTemplate kDialogs[] = {
    {kControls, u"Controls", kDialogStyle | WS_VISIBLE, 0, 0, 230, 120, u"MS Sans Serif", 8,
     kControlItems},
    // Not visible in its template: a modal run shows it all the same.
    {kSmall, u"Small", kDialogStyle, 0, 0, 130, 50, u"MS Sans Serif", 8, kSmallItems},
    {kStatus, u"Print Spool Status", kDialogStyle | WS_VISIBLE, 0, 0, 287, 91, u"MS Sans Serif", 9,
     kStatusItems},
};

// Only the dialogs are filled in; the table's other fields keep their defaults.
constexpr win::ResourceTable kResources{.dialogs = kDialogs};

}  // namespace

// C linkage gives the image an unmangled symbol name. The image points at the resource table, and
// its first member is left null.
extern "C" const win::ModuleImage lindram_module_image{nullptr, &kResources};
