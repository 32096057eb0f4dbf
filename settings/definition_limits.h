// Sizes of the buffers that hold the advanced definitions text and its parts, terminator
// included. A text or part that does not fit is refused as invalid, never cut short, so that a
// damaged file is not read as other values. Texts the driver writes stay far below them.
#pragma once

#include <cstddef>
#include "platform/release/host_text.h"

namespace lindram::settings {

inline constexpr std::size_t definition_text_size = 32768;
// A resolution section while the text is validated, and while a record is extracted.
inline constexpr std::size_t section_check_size = 8192;
inline constexpr std::size_t section_extract_size = 32768;
// One paper's content while the text is validated, and in a paper record buffer.
inline constexpr std::size_t paper_check_size = 1024;
inline constexpr std::size_t paper_record_buffer_size = 8192;
inline constexpr std::size_t value_text_size = 100;
// A formatted record line: eleven values of at most 11 characters each and their tags fit.
inline constexpr std::size_t record_line_size = 1024;

// The working file's name, in its own folder and wherever it is exported.
inline constexpr char16_t definition_file_name[] = u"tarvo42R63R.px_";

}  // namespace lindram::settings
