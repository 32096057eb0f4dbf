/*
 * Maps a print engine result code to the text the driver shows for it, by a linear search of a
 * small table, answering "Other Error" for any code not listed; raster_engine_error_text gives the
 * same text as a ZR_String.
 */
#include "device/engine_error_text.h"

#include "platform/corra/zr_string.h"
#include "platform/engine/engine_api.h"
#include "platform/release/host_text.h"

namespace {

struct Engine_Error_Text {
  int32_t code;
  host_string_view text;
};

constexpr Engine_Error_Text engine_error_texts[] = {
    {ENGINE_CALL_SEQUENCE_VIOLATION, HT("API Call Procedure Violation")},
    {ENGINE_MEMORY_WRITE_FAILED, HT("Failed to write to memory.")},
    {ENGINE_BAD_HANDLE, HT("Incorrect handle used.")},
    {ENGINE_CAUSE_UNIDENTIFIED, HT("An error has occurred. The cause cannot be identified.")},
    {ENGINE_SPOOLER_ERROR, HT("Spooler Error")},
};

}  // namespace

host_string_view engine_error_text(int32_t code) {
  for (const Engine_Error_Text& entry : engine_error_texts) {
    // The first entry with a matching code wins.
    if (entry.code == code) return entry.text;
  }
  return HT("Other Error");
}

void raster_engine_error_text(int32_t code, ZR_String& text) {
  text = ZR_String(engine_error_text(code));
}
