// The one character type and literal form of texts that cross the host interface: 8-bit text
// in code page 1252 for host generation 8, UTF-16 from 9 on. It is part of the release's
// settings (host_release.h includes it) but reads only the text width, so that moving between
// the wide releases rebuilds nothing that merely handles text.
#pragma once

#include <string>
#include <string_view>

#include "host_text_config.h"

#if LINDRAM_HOST_TEXT_BITS == 8
using host_char = char;
// A host text literal: HT("Paper") or HT('x').
#define HT(text) text
#else
using host_char = char16_t;
#define HT(text) u##text
#endif

using host_string = std::basic_string<host_char>;
using host_string_view = std::basic_string_view<host_char>;

namespace lindram::release {
inline constexpr bool host_text_8bit = LINDRAM_HOST_TEXT_BITS == 8;
}  // namespace lindram::release
