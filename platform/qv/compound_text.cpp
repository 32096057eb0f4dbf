/*
 * Splits at the first '|' into views of the caller's text: "a|b|c" gives "a" and "b|c", valid only
 * while that text lives.
 */
#include "platform/qv/compound_text.h"
#include "platform/release/host_text.h"

namespace qv {

std::optional<std::pair<host_string_view, host_string_view>> split_compound_text(
    host_string_view text) {
  const std::size_t bar = text.find(HT('|'));
  if (bar == host_string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, bar), text.substr(bar + 1)};
}

}  // namespace qv
