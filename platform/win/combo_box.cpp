// The "ComboBox" class: drop-down lists (CBS_DROPDOWNLIST), drop-down combo boxes with an edit
// field (CBS_DROPDOWN), optionally owner-drawn with fixed-height entries. What the program
// sets notifies nothing; a drop-down list has no edit field and so sends no edit notifications.
// An owner-drawn list asks its parent for the entries' height (WM_MEASUREITEM) when it is
// created; the height offered is 16 pixels.
#include <algorithm>

#include "platform/win/window_internal.h"

namespace win::detail {
namespace {

// Offered to the parent in WM_MEASUREITEM and kept when the parent answers 0.
constexpr UINT kDefaultItemHeight = 16;

// For an owner-drawn box without CBS_HASSTRINGS the text stays empty and data holds the value the
// program added.
struct Entry {
  std::u16string text;
  UINT_PTR data = 0;
};

// selection is -1 for none; dropped is only a flag that the drop-down messages and helpers set,
// and nothing is drawn from it.
struct ComboBoxState final : ControlState {
  std::vector<Entry> entries;
  int selection = -1;
  bool dropped = false;
  UINT item_height = kDefaultItemHeight;
};

DWORD style_of(HWND window) {
  Window* record = find(window);
  return record != nullptr ? record->style : 0;
}

bool owner_drawn(DWORD style) {
  return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// A box that is not owner-drawn always keeps strings; an owner-drawn one only with CBS_HASSTRINGS.
bool keeps_strings(DWORD style) { return !owner_drawn(style) || (style & CBS_HASSTRINGS) != 0; }

bool is_list(DWORD style) { return (style & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }

// Folds ASCII letters only, so other letters compare case-sensitively in the searches below.
char16_t lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool starts_with_ignoring_case(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char16_t a, char16_t b) { return lower(a) == lower(b); });
}

bool equal_ignoring_case(std::u16string_view a, std::u16string_view b) {
  // The size check first makes the prefix test a full comparison.
  return a.size() == b.size() && starts_with_ignoring_case(a, b);
}

// The system searches from the entry after start to the end, then from the beginning.
int find_entry(const ComboBoxState& state, WPARAM start, std::u16string_view text, bool exact) {
  const int count = static_cast<int>(state.entries.size());
  if (count == 0) return static_cast<int>(CB_ERR);
  const auto first = static_cast<int>(static_cast<std::intptr_t>(start));
  // A start of -1 or out of range searches from entry 0; otherwise the search wraps, e.g. with 4
  // entries and start 2 it tries 3, 0, 1, 2. An empty text prefix-matches the first entry tried.
  const int begin = first < 0 || first >= count ? 0 : first + 1;
  for (int k = 0; k < count; ++k) {
    const int index = (begin + k) % count;
    const std::u16string& entry = state.entries[static_cast<std::size_t>(index)].text;
    if (exact ? equal_ignoring_case(entry, text) : starts_with_ignoring_case(entry, text)) {
      return index;
    }
  }
  return static_cast<int>(CB_ERR);
}

void changed(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  window_changed(window);
}

const WCHAR* text_parameter(LPARAM lparam) {
  return lparam != 0 ? reinterpret_cast<const WCHAR*>(lparam) : u"";
}

Entry make_entry(DWORD style, LPARAM lparam) {
  // Text is taken when strings are kept, otherwise the lparam value becomes the entry's data.
  if (keeps_strings(style)) return {text_parameter(lparam), 0};
  return {u"", static_cast<UINT_PTR>(lparam)};
}

DRAWITEMSTRUCT draw_item(HWND window, const ComboBoxState& state, int index, HDC dc, RECT rect,
                         UINT extra_state) {
  // An index outside the list, such as -1 for no selection, gives itemID -1 and item data 0.
  const bool valid = index >= 0 && index < static_cast<int>(state.entries.size());
  UINT item_state = extra_state;
  if (!enabled_with_parents(window)) item_state |= ODS_DISABLED;
  return {ODT_COMBOBOX,
          static_cast<UINT>(GetDlgCtrlID(window)),
          valid ? static_cast<UINT>(index) : static_cast<UINT>(-1),
          ODA_DRAWENTIRE,
          item_state,
          window,
          dc,
          rect,
          valid ? state.entries[static_cast<std::size_t>(index)].data : 0};
}

void send_draw_item(HWND window, DRAWITEMSTRUCT& item) {
  SendMessageW(GetParent(window), WM_DRAWITEM, static_cast<WPARAM>(item.CtlID),
               reinterpret_cast<LPARAM>(&item));
}

}  // namespace

std::unique_ptr<ControlState> make_combo_box_state() { return std::make_unique<ComboBoxState>(); }

LRESULT combo_box_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = state_of<ComboBoxState>(window);
  if (state == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  const DWORD style = style_of(window);
  const auto count = static_cast<int>(state->entries.size());
  const auto index = static_cast<int>(static_cast<std::intptr_t>(wparam));
  const bool in_range = index >= 0 && index < count;
  switch (message) {
    case WM_CREATE:
      // The parent may change itemHeight in its WM_MEASUREITEM handler; a 0 answer leaves the
      // default height.
      if (owner_drawn(style)) {
        MEASUREITEMSTRUCT measure{
            ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(window)), 0, 0, kDefaultItemHeight, 0};
        SendMessageW(GetParent(window), WM_MEASUREITEM, measure.CtlID,
                     reinterpret_cast<LPARAM>(&measure));
        if (measure.itemHeight > 0) state->item_height = measure.itemHeight;
      }
      return 0;
    case CB_ADDSTRING: {
      Entry entry = make_entry(style, lparam);
      auto position = state->entries.end();
      // Sorted insertion goes before the first entry whose text is greater in code-unit order, so
      // equal texts land after existing ones; owner-drawn boxes without strings are never sorted.
      if ((style & CBS_SORT) != 0 && keeps_strings(style)) {
        position = std::find_if(state->entries.begin(), state->entries.end(),
                                [&entry](const Entry& other) { return other.text > entry.text; });
      }
      const auto inserted = state->entries.insert(position, std::move(entry));
      const auto at = static_cast<int>(inserted - state->entries.begin());
      // The selection follows its entry: with {"a","c"} and "c" selected, adding "b" inserts at 1
      // and moves the selection to 2.
      if (state->selection >= at) ++state->selection;
      changed(window);
      return at;
    }
    case CB_INSERTSTRING: {
      // -1 and count both append; an index past count fails. Inserting never sorts, even with
      // CBS_SORT.
      if (index > count) return CB_ERR;
      const int at = index < 0 ? count : index;
      state->entries.insert(state->entries.begin() + at, make_entry(style, lparam));
      if (state->selection >= at) ++state->selection;
      changed(window);
      return at;
    }
    case CB_DELETESTRING:
      if (!in_range) return CB_ERR;
      state->entries.erase(state->entries.begin() + index);
      if (state->selection == index) state->selection = -1;
      if (state->selection > index) --state->selection;
      changed(window);
      // Answers the number of entries left.
      return count - 1;
    case CB_RESETCONTENT:
      state->entries.clear();
      state->selection = -1;
      changed(window);
      return CB_OKAY;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return state->selection;
    case CB_SETCURSEL:
      // An index outside the list removes the selection.
      state->selection = in_range ? index : -1;
      changed(window);
      return in_range ? index : CB_ERR;
    case CB_GETLBTEXT: {
      // The caller's buffer must hold the text and its terminator; its size is not passed, so
      // CB_GETLBTEXTLEN comes first.
      if (!in_range || lparam == 0) return CB_ERR;
      const std::u16string& text = state->entries[static_cast<std::size_t>(index)].text;
      auto* buffer = reinterpret_cast<WCHAR*>(lparam);
      text.copy(buffer, text.size());
      buffer[text.size()] = u'\0';
      return static_cast<LRESULT>(text.size());
    }
    case CB_GETLBTEXTLEN:
      if (!in_range) return CB_ERR;
      return static_cast<LRESULT>(state->entries[static_cast<std::size_t>(index)].text.size());
    case CB_GETITEMDATA:
      if (!in_range) return CB_ERR;
      return static_cast<LRESULT>(state->entries[static_cast<std::size_t>(index)].data);
    case CB_SETITEMDATA:
      if (!in_range) return CB_ERR;
      state->entries[static_cast<std::size_t>(index)].data = static_cast<UINT_PTR>(lparam);
      changed(window);
      return CB_OKAY;
    case CB_FINDSTRING: return find_entry(*state, wparam, text_parameter(lparam), false);
    case CB_FINDSTRINGEXACT: return find_entry(*state, wparam, text_parameter(lparam), true);
    case CB_SELECTSTRING: {
      // A prefix search; when nothing matches the previous selection stays.
      const int found = find_entry(*state, wparam, text_parameter(lparam), false);
      if (found >= 0) {
        state->selection = found;
        changed(window);
      }
      return found;
    }
    // Only the flag changes; CBN_DROPDOWN and CBN_CLOSEUP come from choose_in_combo_box and
    // drop_combo_box.
    case CB_SHOWDROPDOWN: state->dropped = wparam != 0; return TRUE;
    case CB_GETDROPPEDSTATE: return state->dropped ? TRUE : FALSE;
    case CB_SETITEMHEIGHT:
      // wparam is ignored, so one height serves the selection field and the entries alike.
      if (lparam <= 0) return CB_ERR;
      state->item_height = static_cast<UINT>(lparam);
      return 0;
    case CB_GETITEMHEIGHT: return static_cast<LRESULT>(state->item_height);
    // Accepted, but no limit is stored or applied.
    case CB_LIMITTEXT: return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // A drop-down list has no edit field, so its text is the selected entry's; other styles
      // answer the window's own text through the default procedure.
      if (is_list(style)) {
        const std::u16string text =
            state->selection >= 0 ? state->entries[static_cast<std::size_t>(state->selection)].text
                                  : std::u16string();
        if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
        auto* buffer = reinterpret_cast<WCHAR*>(lparam);
        if (buffer == nullptr || wparam == 0) return 0;
        // Truncated to leave room for the terminator: wparam 4 and "Hello" copy "Hel" and answer
        // 3.
        const std::size_t length = std::min<std::size_t>(text.size(), wparam - 1);
        text.copy(buffer, length);
        buffer[length] = u'\0';
        return static_cast<LRESULT>(length);
      }
      return DefWindowProcW(window, message, wparam, lparam);
    case WM_SETFOCUS: command_to_parent(window, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: command_to_parent(window, CBN_KILLFOCUS); return 0;
    case WM_PAINT:
      if (owner_drawn(style)) {
        // The selection field: the selected entry, or -1 for none.
        HDC dc = paint_dc(window);
        RECT client{};
        GetClientRect(window, &client);
        // The field is the top item_height pixels across the full client width.
        const RECT field{0, 0, client.right, static_cast<LONG>(state->item_height)};
        UINT extra = ODS_COMBOBOXEDIT;
        if (GetFocus() == window) extra |= ODS_FOCUS | ODS_SELECTED;
        DRAWITEMSTRUCT item = draw_item(window, *state, state->selection, dc, field, extra);
        send_draw_item(window, item);
        ReleaseDC(window, dc);
      }
      // The default procedure still runs after the owner has drawn.
      return DefWindowProcW(window, message, wparam, lparam);
    default: return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool choose_in_combo_box(HWND combo, int index) {
  auto* state = state_of<ComboBoxState>(combo);
  if (state == nullptr || index < 0 || index >= static_cast<int>(state->entries.size())) {
    return false;
  }
  // Each notification may let the parent destroy the box or change its entries, so state is looked
  // up again after each one, and a vanished box still answers true.
  state->dropped = true;
  command_to_parent(combo, CBN_DROPDOWN);
  if ((state = state_of<ComboBoxState>(combo)) == nullptr) return true;
  // Checked again because a CBN_DROPDOWN handler may have removed entries.
  if (index < static_cast<int>(state->entries.size())) state->selection = index;
  changed(combo);
  command_to_parent(combo, CBN_SELCHANGE);
  if ((state = state_of<ComboBoxState>(combo)) == nullptr) return true;
  state->dropped = false;
  command_to_parent(combo, CBN_CLOSEUP);
  return true;
}

// Opens and closes the list without choosing, sending CBN_DROPDOWN then CBN_CLOSEUP.
bool drop_combo_box(HWND combo) {
  auto* state = state_of<ComboBoxState>(combo);
  if (state == nullptr) return false;
  state->dropped = true;
  command_to_parent(combo, CBN_DROPDOWN);
  if ((state = state_of<ComboBoxState>(combo)) == nullptr) return true;
  state->dropped = false;
  command_to_parent(combo, CBN_CLOSEUP);
  return true;
}

int find_combo_box_entry(HWND combo, std::u16string_view text) {
  auto* state = state_of<ComboBoxState>(combo);
  if (state == nullptr) return -1;
  for (std::size_t k = 0; k < state->entries.size(); ++k) {
    // Exact and case-sensitive, unlike CB_FINDSTRINGEXACT.
    if (state->entries[k].text == text) return static_cast<int>(k);
  }
  return -1;
}

bool type_into_combo_box(HWND combo, std::u16string_view text) {
  Window* record = find(combo);
  // A drop-down list has no edit field to type into.
  if (record == nullptr || is_list(record->style)) return false;
  std::u16string typed;
  for (char16_t c : text) {
    typed += c;
    Window* current = find(combo);
    if (current == nullptr) break;
    // The edit text is replaced by what has been typed so far, so earlier text is discarded:
    // typing "ab" sets "a", then "ab", each followed by CBN_EDITUPDATE and CBN_EDITCHANGE.
    current->text = typed;
    changed(combo);
    command_to_parent(combo, CBN_EDITUPDATE);
    command_to_parent(combo, CBN_EDITCHANGE);
  }
  return true;
}

// Draws each entry through the parent's WM_DRAWITEM on its own device context and answers the
// records captured from each, in entry order; a box that is not owner-drawn gives none.
std::vector<std::vector<GdiRecord>> draw_combo_box_entries(HWND combo) {
  std::vector<std::vector<GdiRecord>> drawings;
  auto* state = state_of<ComboBoxState>(combo);
  if (state == nullptr || !owner_drawn(style_of(combo))) return drawings;
  RECT client{};
  GetClientRect(combo, &client);
  const std::size_t count = state->entries.size();
  // The count is fixed before drawing, so entries added by the parent's handler are not drawn, and
  // the loop stops when entries are removed or the box is destroyed.
  for (std::size_t k = 0; k < count; ++k) {
    state = state_of<ComboBoxState>(combo);
    if (state == nullptr || k >= state->entries.size()) break;
    HDC dc = paint_dc(combo);
    // Every entry gets the same rectangle at the top of the client area.
    const RECT rect{0, 0, client.right, static_cast<LONG>(state->item_height)};
    const UINT extra = static_cast<int>(k) == state->selection ? ODS_SELECTED : 0;
    DRAWITEMSTRUCT item = draw_item(combo, *state, static_cast<int>(k), dc, rect, extra);
    send_draw_item(combo, item);
    drawings.push_back(dc_records(dc));
    ReleaseDC(combo, dc);
  }
  return drawings;
}

}  // namespace win::detail
