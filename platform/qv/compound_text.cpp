#include "platform/qv/compound_text.h"

namespace qv {

std::optional<std::pair<std::u16string_view, std::u16string_view>> split_compound_text(
    std::u16string_view text) {
  const std::size_t bar = text.find(u'|');
  if (bar == std::u16string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, bar), text.substr(bar + 1)};
}

}  // namespace qv
