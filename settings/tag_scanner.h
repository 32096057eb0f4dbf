// Finding the content between an opening and a closing tag of the advanced definitions text.
// A text ends at its first zero byte, as the zero-terminated text it is read from would.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace lindram::settings {

// The first opening tag from start on, then the first closing tag after it; a later opening
// tag is never tried. 0 with the content's bounds [content_start, content_end), or -1.
int FindTagContent(std::string_view text, std::string_view opening_tag,
                   std::string_view closing_tag, std::size_t start, std::size_t& content_start,
                   std::size_t& content_end);

// As FindTagContent, and copies the content with a terminating zero into destination. Content
// that does not fit with its terminator is refused (-1); on failure destination is untouched.
int CopyTagContent(std::string_view text, std::string_view opening_tag,
                   std::string_view closing_tag, std::size_t start, std::span<char> destination);

// The content found by FindTagContent, when it would fit a buffer of buffer_size bytes with
// its terminator: what CopyTagContent would copy, without the copy.
std::optional<std::string_view> FindTagView(std::string_view text, std::string_view opening_tag,
                                            std::string_view closing_tag, std::size_t buffer_size);

// The zero-terminated text held in a buffer; the whole buffer when it holds no zero.
std::string_view TextIn(std::span<const char> buffer);

}  // namespace lindram::settings
