// The texts the driver shows for the print engine's result codes.
#pragma once

#include <cstdint>
#include <string_view>
#include "platform/release/host_text.h"

class ZR_String;

host_string_view engine_error_text(int32_t code);

void raster_engine_error_text(int32_t code, ZR_String& text);
