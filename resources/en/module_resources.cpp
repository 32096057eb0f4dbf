// The English build's resources: its string table and version information. The driver library
// and its language resource library both carry them. Entries 100 to 117 are English in every
// language.
#include "resources/module_resources.h"

#include "resources/pictures.h"

#include "platform/win/message_box.h"
#include "platform/win/messages.h"

namespace {

// String table rows, each an id with its UTF-16 text. Entry 2 is a format with one %s argument.
// The colour names sit at consecutive ids 3 to 10, with "Other Colors" at 11 right after them. Any
// reader that adds an index to a first id relies on that order, so inserting a row between them
// would shift every name after it.
constexpr win::StringEntry kStrings[] = {
    {2, u" - by %s"},
    {3, u"White"},
    {4, u"Red"},
    {5, u"Yellow"},
    {6, u"Green"},
    {7, u"Cyan"},
    {8, u"Blue"},
    {9, u"Magenta"},
    {10, u"Black"},
    {11, u"Other Colors"},
    {100, u"INTERNAL ERROR - Memory allocation"},
    {101, u"INTERNAL ERROR - Unexpected NULL pointer"},
    {102, u"INTERNAL ERROR - Device initialization failure"},
    {103, u"INTERNAL ERROR - Driver initialization failure"},
    {104, u"Image Engine File Writer DLL load failure"},
    {105, u"Failure enabling Image Engine checkpointing"},
    {106, u"Image Engine memory available failure"},
    {107, u"Image Engine main image creation failure"},
    {108, u"Image Engine: Image is invalid"},
    {109, u"Image Engine make write context failure"},
    {110, u"Image Engine store file failure"},
    {111, u"Image Engine image not compatible"},
    {112, u"Failure setting Image Engine compression"},
    {113, u"Error opening output stream."},
    {114, u"Failure opening temporary file"},
    {115, u"Corra palette install failure"},
    {116, u"Invalid color system or palette depth"},
    {117, u"Virtual Memry Low - Free Space on System Drive"},
};

// The custom properties dialog (101) and the Paper Config dialog (133), English texts. A
// sunken text has the static style bit 0x1000.
constexpr DWORD SS_SUNKEN = 0x1000;
// Every control below is a visible child; both bits are needed for the control to show inside the
// dialog.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Group boxes are buttons with the group-box style, which is why the frames in the item tables use
// kButtonClass.
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
// Auto check boxes toggle themselves when clicked, so the dialog only reads their state.
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
// WS_GROUP starts a new control group for the dialog's arrow-key navigation, so each label ends
// the group of the controls before it.
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
// Adds the SS_SUNKEN bit declared above; only the quality label uses it.
constexpr DWORD kSunkenLabel = kLabel | SS_SUNKEN;
// Owner-drawn with fixed height, so the system asks the list's owner to paint each entry
// (CColorComboBox::DrawItem). CBS_HASSTRINGS keeps the texts, so GetLBText can return them while
// an entry is drawn.
constexpr DWORD kColorList =
    kChild | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
// Differs from kPlainList only by WS_GROUP, which makes this list start a new group.
constexpr DWORD kList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP;
constexpr DWORD kPlainList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
// The default push button is the one Enter presses; only OK uses it.
constexpr DWORD kDefaultButton = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP;
// Used with the trackbar class; TBS_AUTOTICKS is added row by row.
constexpr DWORD kSlider = kChild | WS_TABSTOP;
// ES_AUTOHSCROLL lets typing continue past the box's width by scrolling the text.
constexpr DWORD kEdit = kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
// DS_SETFONT makes the template carry a font name and point size, the "MS Sans Serif", 9 of each
// kDialogs row. Unlike kStatusStyle it has no WS_VISIBLE.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Id shared by every control the code never addresses; many rows use it, so it does not need to be
// unique.
constexpr int kStatic = -1;

using win::kButtonClass;
using win::kComboBoxClass;
using win::kEditClass;
using win::kStaticClass;
using win::kTrackbarClass;

// Each row gives class, text (null for lists filled at run time), id, style, then position and
// size. The dialog's tab order follows the row order. The three substitution rows pair an Apply
// box with an original and a converted list: 1021 with 1004 and 1008, 1022 with 1006 and 1009,
// 1023 with 1007 and 1010. A combo box's height, such as 70, includes its dropped list.
constexpr win::DialogItemTemplate kCustomPropertiesItems[] = {
    {kButtonClass, u"Print Color Conversion", kStatic, kGroupBox, 6, 5, 309, 103},
    {kButtonClass, u"Apply Color Conversion", 1001, kCheck, 65, 15, 85, 10},
    {kButtonClass, u"Convert all to black", 1005, kCheck, 175, 15, 85, 10},
    {kButtonClass, u"Substitution", kStatic, kGroupBox, 15, 25, 250, 77},
    {kStaticClass, u"Original Screen Color", kStatic, kLabel, 60, 35, 70, 10},
    {kStaticClass, u"Print Converted Color", kStatic, kLabel, 168, 36, 70, 10},
    {kButtonClass, u"Apply", 1021, kCheck, 20, 48, 33, 10},
    {kComboBoxClass, nullptr, 1004, kColorList, 54, 45, 80, 70},
    {kStaticClass, u"->", kStatic, kLabel, 146, 48, 12, 8},
    {kComboBoxClass, nullptr, 1008, kColorList, 164, 46, 80, 70},
    {kButtonClass, u"Apply", 1022, kCheck, 20, 64, 33, 10},
    {kComboBoxClass, nullptr, 1006, kColorList, 54, 62, 80, 70},
    {kStaticClass, u"->", kStatic, kLabel, 146, 64, 12, 8},
    {kComboBoxClass, nullptr, 1009, kColorList, 164, 62, 80, 70},
    {kButtonClass, u"Apply", 1023, kCheck, 20, 80, 33, 10},
    {kComboBoxClass, nullptr, 1007, kColorList, 54, 78, 80, 70},
    {kStaticClass, u"->", kStatic, kLabel, 146, 82, 12, 8},
    {kComboBoxClass, nullptr, 1010, kColorList, 164, 78, 80, 70},
    {kButtonClass, u"Print settings", kStatic, kGroupBox, 6, 114, 309, 38},
    {kStaticClass, u"Paper Type", 1026, kLabel, 11, 128, 42, 8},
    {kComboBoxClass, nullptr, 1002, kList, 59, 126, 167, 83},
    {kButtonClass, u"Bidirectional Printing", 1028, kCheck, 233, 126, 78, 10},
    {kButtonClass, u"Mode Settings", 1035, kGroupBox | WS_GROUP, 6, 158, 196, 50},
    {kStaticClass, u"Quality Selection; High", 1031, kSunkenLabel, 23, 171, 84, 10},
    {kComboBoxClass, nullptr, 1011, kList, 23, 187, 104, 51},
    {kButtonClass, u"Paper Config...", 1032, kButton, 139, 171, 54, 14},
    {kStaticClass, u"Gamma", 1027, kLabel, 212, 164, 29, 8},
    {kComboBoxClass, nullptr, 1012, kList, 244, 162, 65, 50},
    {kButtonClass, u"Import...", 1033, kButton, 10, 220, 41, 14},
    {kButtonClass, u"Export...", 1034, kButton, 65, 220, 41, 14},
    {kButtonClass, u"OK", IDOK, kDefaultButton, 128, 220, 50, 14},
    {kButtonClass, u"Cancel", IDCANCEL, kButton, 193, 220, 50, 14},
    {kButtonClass, u"Help", 1003, kButton, 258, 220, 50, 14},
};

// Each slider has an edit box and two end labels: 1034 with 1036 (-50 to 50 %), 1038 with 1037 (0
// to 50 tenths of a second), 1043 with 1044 (0 to 60 s), and 1039 with 1035 (-70 to 70 hundredths
// of a percent). The labels only show these ends; nothing in the template sets a trackbar's range.
// Ids such as 1031 to 1036 also appear in the other dialog, which is allowed because ids are per
// dialog.
constexpr win::DialogItemTemplate kPaperConfigItems[] = {
    {kButtonClass, u"Color Density", kStatic, kGroupBox, 7, 5, 206, 49},
    {kTrackbarClass, nullptr, 1034, kSlider | TBS_AUTOTICKS, 50, 15, 95, 23},
    {kStaticClass, u"-50", kStatic, kLabel, 53, 41, 12, 8},
    {kStaticClass, u"50", kStatic, kLabel, 134, 41, 12, 8},
    {kEditClass, nullptr, 1036, kEdit, 155, 20, 20, 12},
    {kStaticClass, u"(%)", kStatic, kLabel, 180, 23, 10, 8},
    {kButtonClass, u"Drying Time Per Head Pass", kStatic, kGroupBox, 6, 59, 207, 48},
    {kTrackbarClass, nullptr, 1038, kSlider, 50, 69, 95, 21},
    {kStaticClass, u"0", kStatic, kLabel, 57, 95, 8, 8},
    {kStaticClass, u"50", kStatic, kLabel, 134, 95, 11, 8},
    {kEditClass, nullptr, 1037, kEdit, 154, 75, 20, 12},
    {kStaticClass, u"(0.1sec.)", kStatic, kLabel, 180, 77, 31, 8},
    {kButtonClass, u"Drying Time Per Page", kStatic, kGroupBox, 6, 113, 207, 48},
    {kTrackbarClass, nullptr, 1043, kSlider, 50, 123, 95, 21},
    {kStaticClass, u"0", kStatic, kLabel, 57, 149, 8, 8},
    {kStaticClass, u"60", kStatic, kLabel, 134, 149, 11, 8},
    {kEditClass, nullptr, 1044, kEdit, 154, 129, 20, 12},
    {kStaticClass, u"(1sec.)", kStatic, kLabel, 180, 131, 31, 8},
    {kButtonClass, u"Paper Feed Adjustment", kStatic, kGroupBox, 6, 167, 206, 49},
    {kTrackbarClass, nullptr, 1039, kSlider | TBS_AUTOTICKS, 50, 177, 95, 23},
    {kStaticClass, u"-70", kStatic, kLabel, 53, 203, 12, 8},
    {kStaticClass, u"70", kStatic, kLabel, 134, 203, 12, 8},
    {kEditClass, nullptr, 1035, kEdit, 154, 181, 20, 12},
    {kStaticClass, u"(0.01%)", kStatic, kLabel, 179, 183, 28, 8},
    {kButtonClass, u"Paper Thickness", kStatic, kGroupBox, 6, 221, 206, 30},
    {kEditClass, nullptr, 1033, kEdit, 62, 233, 20, 12},
    {kStaticClass, u"(0.1mm)", kStatic, kLabel, 86, 235, 37, 8},
    {kButtonClass, u"Paper Suction", kStatic, kGroupBox, 6, 257, 206, 50},
    {kTrackbarClass, nullptr, 1040, kSlider | TBS_AUTOTICKS, 50, 267, 95, 25},
    {kStaticClass, u"Standard   -1     -2     -3      -4", kStatic, kLabel, 43, 295, 106, 8},
    {kButtonClass, u"Roll Paper Back Tension", kStatic, kGroupBox, 6, 311, 206, 32},
    {kComboBoxClass, nullptr, 1032, kPlainList, 70, 323, 82, 71},
    {kButtonClass, u"Platen Gap", kStatic, kGroupBox, 6, 349, 206, 32},
    {kComboBoxClass, nullptr, 1041, kPlainList, 70, 361, 82, 73},
    {kButtonClass, u"Reset To Defaults", 1031, kButton, 10, 393, 69, 14},
    {kButtonClass, u"OK", IDOK, kDefaultButton, 94, 393, 50, 14},
    {kButtonClass, u"Cancel", IDCANCEL, kButton, 158, 393, 50, 14},
};

// The spool status window (112 to a device, 116 to a file, 117 when nothing was drawn): the
// same dialog with the picture on the right and small placements apart. The driver adds the
// progress bars when the dialog starts.
constexpr DWORD kStatusStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFOREGROUND | DS_SETFONT;
// A picture control has no text. The extra last field of its row (138 to 141) is the id of the
// bitmap from kPictures.
constexpr DWORD kPicture = kChild | SS_BITMAP;

// The logo 138 at the bottom left, and the printer 139 on the right.
constexpr win::DialogItemTemplate kSpoolToDeviceItems[] = {
    {kStaticClass, u"Number of Copies", 1041, kLabel, 10, 6, 60, 8},
    {kStaticClass, u"Current Page", 1042, kLabel, 10, 36, 43, 8},
    {kStaticClass, nullptr, kStatic, kPicture, 6, 70, 64, 16, 138},
    {kStaticClass, nullptr, kStatic, kPicture, 218, 13, 55, 62, 139},
};
// The same labels, with the "Number of Copies" label 4 units narrower, and the folders picture 140
// on the right.
constexpr win::DialogItemTemplate kSpoolToFileItems[] = {
    {kStaticClass, u"Number of Copies", 1041, kLabel, 10, 6, 56, 8},
    {kStaticClass, u"Current Page", 1042, kLabel, 10, 36, 43, 8},
    {kStaticClass, nullptr, kStatic, kPicture, 6, 70, 64, 16, 138},
    {kStaticClass, nullptr, kStatic, kPicture, 230, 14, 42, 53, 140},
};
// As kSpoolToFileItems, but with the warning picture 141 and the logo moved 2 units right.
constexpr win::DialogItemTemplate kSpoolNothingDrawnItems[] = {
    {kStaticClass, u"Number of Copies", 1041, kLabel, 10, 6, 56, 8},
    {kStaticClass, u"Current Page", 1042, kLabel, 10, 36, 43, 8},
    {kStaticClass, nullptr, kStatic, kPicture, 8, 70, 64, 16, 138},
    {kStaticClass, nullptr, kStatic, kPicture, 228, 14, 42, 53, 141},
};

// Each row: dialog id, caption, style, x, y, width, height, font, point size, items. The three
// status dialogs share caption, style and size; only their items differ.
constexpr win::DialogTemplate kDialogs[] = {
    {101, u"TARVO Custom Properties", kDialogStyle, 0, 0, 323, 243, u"MS Sans Serif", 9,
     kCustomPropertiesItems},
    {133, u"Paper Config", kDialogStyle, 0, 0, 219, 418, u"MS Sans Serif", 9, kPaperConfigItems},
    {112, u"Print Spool Status", kStatusStyle, 0, 0, 287, 91, u"MS Sans Serif", 9,
     kSpoolToDeviceItems},
    {116, u"Print Spool Status", kStatusStyle, 0, 0, 287, 91, u"MS Sans Serif", 9,
     kSpoolToFileItems},
    {117, u"Print Spool Status", kStatusStyle, 0, 0, 287, 91, u"MS Sans Serif", 9,
     kSpoolNothingDrawnItems},
};

// US English, Unicode code page.
constexpr DWORD kTranslations[] = {0x0409u | (1200u << 16)};

constexpr win::VersionResource kVersion = {
    .file_version = {1, 0, 0, 0},
    .product_version = {1, 0, 0, 0},
    .translations = kTranslations,
};

}  // namespace

// extern "C" keeps the name unmangled, so the resource library's module image and the driver both
// reach this one table by its plain name.
extern "C" const win::ResourceTable lindram_module_resources = {
    .strings = kStrings,
    .version = &kVersion,
    .dialogs = kDialogs,
    .bitmaps = kPictures,
};
