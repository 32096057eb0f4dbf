#include "device/spool_status_window.h"

#include "definition/resource_dll.h"
#include "platform/framework/format.h"
#include "platform/release/host_text.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_template.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "tables/spool_status_texts.h"

namespace {

constexpr int kCopiesLabel = 1041;
constexpr int kRowsLabel = 1042;

// The window's process-wide values: one window at a time, kept after the page ends.
HWND spool_status_window = nullptr;
HWND spool_rows_bar = nullptr;
HWND spool_copies_bar = nullptr;
std::int32_t spool_rows_range = 0;
std::int32_t spool_copies_range = 0;

// Counting rows (or chunks) towards the next step of the copies bar.
std::int32_t status_copies = 0;
float copies_threshold = 0.0f;
std::int32_t copies_counter = 0;

// The range message carries the upper bound in its high word: only the low 16 bits arrive.
void set_range(HWND bar, std::int32_t upper) {
  SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(upper & 0xFFFF)));
  SendMessageW(bar, PBM_SETSTEP, 1, 0);
}

HWND create_bar(HWND dialog, int y, std::int32_t upper) {
  HWND bar = CreateWindowExW(0, win::kProgressClass, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, y,
                             300, 20, dialog, nullptr, get_resource_dll(), nullptr);
  if (bar != nullptr) set_range(bar, upper);
  return bar;
}

INT_PTR spool_status_dlg_proc(HWND window, UINT message, WPARAM /*wparam*/, LPARAM /*lparam*/) {
  spool_status_window = window;
  if (message != WM_INITDIALOG) return FALSE;
  int rows_y = 25;
  spool_copies_bar = nullptr;
  if (spool_copies_range != 0) {
    spool_copies_bar = create_bar(window, 25, spool_copies_range);
    rows_y = 75;
  }
  spool_rows_bar = create_bar(window, rows_y, spool_rows_range);
  return TRUE;
}

void count_for_copies() {
  if (static_cast<float>(++copies_counter) >= copies_threshold) {
    copies_counter = 0;
    if (status_copies >= 2 && spool_copies_bar != nullptr) {
      SendMessageW(spool_copies_bar, PBM_STEPIT, 0, 0);
    }
  }
}

}  // namespace

namespace spool_status {

void open(Template which, std::int32_t rows, std::int32_t copies) {
  // The window of the previous page was only ended; it goes now, so that one stays at most.
  if (spool_status_window != nullptr && IsWindow(spool_status_window)) {
    DestroyWindow(spool_status_window);
  }
  spool_status_window = spool_rows_bar = spool_copies_bar = nullptr;

  status_copies = copies;
  copies_threshold = static_cast<float>(rows) * static_cast<float>(copies) / 100.0f;
  copies_counter = 0;
  spool_copies_range = copies >= 2 ? 100 : 0;
  spool_rows_range = rows;

  HWND window = CreateDialogParamW(get_resource_dll(), MAKEINTRESOURCEW(static_cast<UINT>(which)),
                                   GetActiveWindow(), &spool_status_dlg_proc, 0);
  if (window == nullptr) return;
  spool_status_window = window;
  if (copies >= 2) {
    const host_string title =
        afx::format(lindram::tables::spool_status_title_with_copies(), copies);
    SetWindowText(window, title.c_str());
  } else {
    SetDlgItemText(window, kCopiesLabel, lindram::tables::spool_status_current_page().data());
    SetDlgItemText(window, kRowsLabel, HT(""));
  }
  if (spool_copies_bar != nullptr) SendMessageW(spool_copies_bar, PBM_STEPIT, 0, 0);
}

void step_row() {
  if (spool_rows_bar != nullptr) SendMessageW(spool_rows_bar, PBM_STEPIT, 0, 0);
  count_for_copies();
}

void start_copy(std::int32_t last_chunk) {
  if (spool_rows_bar != nullptr) {
    set_range(spool_rows_bar, last_chunk);
    SendMessageW(spool_rows_bar, PBM_SETPOS, 0, 0);
  }
  copies_counter = 0;
}

void step_chunk() { step_row(); }

void close() {
  if (spool_status_window != nullptr && IsWindow(spool_status_window)) {
    EndDialog(spool_status_window, 0);
  }
}

}  // namespace spool_status
