/*
 * Searches texts cut at their first zero byte. FindTagContent reports a content's bounds.
 * FindTagView and CopyTagContent build on it and refuse content that would not fit a buffer with
 * its terminator. TextIn reads a buffer back as the text it holds.
 */
#include "settings/tag_scanner.h"

#include <algorithm>

namespace lindram::settings {
namespace {

std::string_view up_to_zero(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

int FindTagContent(std::string_view text, std::string_view opening_tag,
                   std::string_view closing_tag, std::size_t start, std::size_t& content_start,
                   std::size_t& content_end) {
  text = up_to_zero(text);
  const std::size_t open_at = text.find(opening_tag, start);
  if (open_at == std::string_view::npos) return -1;
  const std::size_t begin = open_at + opening_tag.size();
  // An opening tag that ends the text leaves no room for content, so a text that is only the
  // opening tag fails before the closing tag is sought.
  if (begin >= text.size()) return -1;
  const std::size_t close_at = text.find(closing_tag, begin);
  if (close_at == std::string_view::npos) return -1;
  content_start = begin;
  content_end = close_at;
  return 0;
}

std::optional<std::string_view> FindTagView(std::string_view text, std::string_view opening_tag,
                                            std::string_view closing_tag, std::size_t buffer_size) {
  std::size_t begin = 0, end = 0;
  if (FindTagContent(text, opening_tag, closing_tag, 0, begin, end) != 0) return std::nullopt;
  // This is the same fit rule as CopyTagContent: with buffer_size 8, content of up to 7 characters
  // is returned. Here the search always starts at 0.
  if (end - begin >= buffer_size) return std::nullopt;
  return text.substr(begin, end - begin);
}

int CopyTagContent(std::string_view text, std::string_view opening_tag,
                   std::string_view closing_tag, std::size_t start, std::span<char> destination) {
  std::size_t begin = 0, end = 0;
  if (FindTagContent(text, opening_tag, closing_tag, start, begin, end) != 0) return -1;
  const std::size_t length = end - begin;
  if (length >= destination.size()) return -1;
  // The bounds come from the cut text, which is a prefix of text, so they index text directly.
  std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(begin), length, destination.begin());
  destination[length] = '\0';
  return 0;
}

std::string_view TextIn(std::span<const char> buffer) {
  return up_to_zero(std::string_view(buffer.data(), buffer.size()));
}

}  // namespace lindram::settings
