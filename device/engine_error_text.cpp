#include "device/engine_error_text.h"

#include "platform/corra/zr_string.h"
#include "platform/engine/engine_api.h"

namespace {

struct Engine_Error_Text {
  int32_t code;
  std::u16string_view text;
};

constexpr Engine_Error_Text engine_error_texts[] = {
    {ENGINE_CALL_SEQUENCE_VIOLATION, u"API Call Procedure Violation"},
    {ENGINE_MEMORY_WRITE_FAILED, u"Failed to write to memory."},
    {ENGINE_BAD_HANDLE, u"Incorrect handle used."},
    {ENGINE_CAUSE_UNIDENTIFIED, u"An error has occurred. The cause cannot be identified."},
    {ENGINE_SPOOLER_ERROR, u"Spooler Error"},
};

}  // namespace

std::u16string_view engine_error_text(int32_t code) {
  for (const Engine_Error_Text& entry : engine_error_texts) {
    if (entry.code == code) return entry.text;
  }
  return u"Other Error";
}

void raster_engine_error_text(int32_t code, ZR_String& text) {
  text = ZR_String(engine_error_text(code));
}
