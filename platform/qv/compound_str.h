// The host's compound-text splitter (qvutil12.dll).
#pragma once

#include "platform/corra/zr_string.h"
#include "platform/qv/qv_api.h"
#include "platform/release/host_text.h"

// Divides "<family>|<model>" at its first '|'. Without a '|' (or without a text) answers false
// and leaves both parts empty.
QV_API bool extract_compound_str_ex(const host_char* text, ZR_String& family, ZR_String& model);
