/*
 * Keeps one shared set of values for a modeless progress dialog and drives its bars as a page is
 * sent. `open` destroys any earlier window, stores the ranges and the copies threshold, then
 * creates the dialog. The dialog procedure builds the bars from those stored ranges. `step_row`
 * and `step_chunk` step the rows bar and count toward the copies bar, and `start_copy` resets the
 * rows bar to count chunks. `close` only ends the dialog; the next `open` destroys the window.
 */
#include "device/spool_status_window.h"

#include "definition/resource_dll.h"
#include "device/process_values.h"
#include "platform/framework/format.h"
#include "platform/release/host_text.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_template.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "tables/spool_status_texts.h"

namespace lindram::device {

struct Spool_Status_Values {
  HWND window = nullptr;
  HWND rows_bar = nullptr;
  HWND copies_bar = nullptr;
  std::int32_t rows_range = 0;
  std::int32_t copies_range = 0;

  // Counting rows (or chunks) towards the next step of the copies bar.
  std::int32_t copies = 0;
  // Rows per step of the copies bar, which has 100 steps: for example, 500 rows and 3 copies give
  // 15.
  float copies_threshold = 0.0f;
  std::int32_t copies_counter = 0;
};

Spool_Status_Values& spool_status_values() {
  static Spool_Status_Values values;
  return values;
}

}  // namespace lindram::device

namespace {

constexpr int kCopiesLabel = 1041;
constexpr int kRowsLabel = 1042;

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

// Every message records the window, but only WM_INITDIALOG builds the bars. A copies bar takes the
// top place at y 25 and pushes the rows bar down to y 75.
INT_PTR spool_status_dlg_proc(HWND window, UINT message, WPARAM /*wparam*/, LPARAM /*lparam*/) {
  auto& status = lindram::device::spool_status_values();
  status.window = window;
  if (message != WM_INITDIALOG) return FALSE;
  int rows_y = 25;
  status.copies_bar = nullptr;
  if (status.copies_range != 0) {
    status.copies_bar = create_bar(window, 25, status.copies_range);
    rows_y = 75;
  }
  status.rows_bar = create_bar(window, rows_y, status.rows_range);
  return TRUE;
}

void count_for_copies() {
  auto& status = lindram::device::spool_status_values();
  // A threshold below one, such as 10 rows and 5 copies giving 0.5, steps the bar on every row.
  if (static_cast<float>(++status.copies_counter) >= status.copies_threshold) {
    status.copies_counter = 0;
    if (status.copies >= 2 && status.copies_bar != nullptr) {
      SendMessageW(status.copies_bar, PBM_STEPIT, 0, 0);
    }
  }
}

}  // namespace

namespace lindram::device::spool_status {

void open(Template which, std::int32_t rows, std::int32_t copies) {
  auto& status = spool_status_values();
  // The window of the previous page was only ended; it goes now, so that one stays at most.
  if (status.window != nullptr && IsWindow(status.window)) DestroyWindow(status.window);
  status.window = status.rows_bar = status.copies_bar = nullptr;

  status.copies = copies;
  status.copies_threshold = static_cast<float>(rows) * static_cast<float>(copies) / 100.0f;
  status.copies_counter = 0;
  // A range of 0 tells the dialog procedure to make no copies bar.
  status.copies_range = copies >= 2 ? 100 : 0;
  status.rows_range = rows;

  // WM_INITDIALOG arrives inside this call, so the ranges above must already be stored.
  HWND window = CreateDialogParamW(get_resource_dll(), MAKEINTRESOURCEW(static_cast<UINT>(which)),
                                   GetActiveWindow(), &spool_status_dlg_proc, 0);
  if (window == nullptr) return;
  status.window = window;
  if (copies >= 2) {
    const host_string title =
        afx::format(lindram::tables::spool_status_title_with_copies(), copies);
    SetWindowText(window, title.c_str());
  } else {
    SetDlgItemText(window, kCopiesLabel, lindram::tables::spool_status_current_page().data());
    SetDlgItemText(window, kRowsLabel, HT(""));
  }
  // Steps the copies bar once for the page's start, before any row is counted.
  if (status.copies_bar != nullptr) SendMessageW(status.copies_bar, PBM_STEPIT, 0, 0);
}

void step_row() {
  const auto& status = spool_status_values();
  if (status.rows_bar != nullptr) SendMessageW(status.rows_bar, PBM_STEPIT, 0, 0);
  count_for_copies();
}

void start_copy(std::int32_t last_chunk) {
  auto& status = spool_status_values();
  if (status.rows_bar != nullptr) {
    set_range(status.rows_bar, last_chunk);
    // Puts the bar back at 0 so that it counts chunks from the start of the new range.
    SendMessageW(status.rows_bar, PBM_SETPOS, 0, 0);
  }
  status.copies_counter = 0;
}

void step_chunk() { step_row(); }

void close() {
  const auto& status = spool_status_values();
  // The window is not destroyed here; the next `open` does that.
  if (status.window != nullptr && IsWindow(status.window)) EndDialog(status.window, 0);
}

}  // namespace lindram::device::spool_status
