#include "device/spool_status_window.h"

namespace {

struct Status_Window {
  std::int32_t rows_range = 0;    // spool_rows_range
  std::int32_t copies_range = 0;  // spool_copies_range
  std::int32_t copies = 0;
  float copies_threshold = 0.0f;
  std::int32_t copies_counter = 0;
  bool open = false;
};

Status_Window& window() {
  static Status_Window the_window;
  return the_window;
}

void count_for_copies() {
  Status_Window& w = window();
  if (static_cast<float>(++w.copies_counter) >= w.copies_threshold) {
    w.copies_counter = 0;
  }
}

}  // namespace

namespace spool_status {

void open(Template /*which*/, std::int32_t rows, std::int32_t copies) {
  Status_Window& w = window();
  w.copies = copies;
  w.copies_threshold = static_cast<float>(rows) * static_cast<float>(copies) / 100.0f;
  w.copies_counter = 0;
  w.copies_range = copies >= 2 ? 100 : 0;
  w.rows_range = rows;
  w.open = true;
}

void step_row() { count_for_copies(); }

void start_copy(std::int32_t /*last_chunk*/) { window().copies_counter = 0; }

void step_chunk() { count_for_copies(); }

void close() { window().open = false; }

}  // namespace spool_status
