/*
 * Holds the one process-wide definitions text in a fixed zero-terminated buffer; SetDefinitionText
 * copies into it and DefinitionText reads it back up to the first zero.
 */
#include "settings/definition_text.h"

#include <algorithm>
#include <array>

#include "settings/definition_limits.h"
#include "settings/tag_scanner.h"

namespace lindram::settings {
namespace {

std::array<char, definition_text_size> definition_text{};

}  // namespace

std::string_view DefinitionText() { return TextIn(definition_text); }

bool SetDefinitionText(std::string_view text) {
  if (text.size() >= definition_text.size()) {
    definition_text[0] = '\0';
    return false;
  }
  std::copy(text.begin(), text.end(), definition_text.begin());
  definition_text[text.size()] = '\0';
  return true;
}

}  // namespace lindram::settings
