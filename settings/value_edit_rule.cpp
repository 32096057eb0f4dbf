/*
 * Checks the text in order: empty or a lone sign, then the first character, then the later
 * characters, then the value against the rule's bounds. The first step that decides ends the
 * check.
 */
#include "settings/value_edit_rule.h"

#include <algorithm>
#include <string>
#include "platform/release/host_text.h"

namespace lindram::settings {
namespace {

bool is_digit(host_char c) { return c >= HT('0') && c <= HT('9'); }

host_string decimal(std::int32_t value) {
  const std::string text = std::to_string(value);
  return {text.begin(), text.end()};
}

}  // namespace

Value_Edit_Check CheckValueEdit(host_string_view text, const Value_Edit_Rule& rule) {
  using Action = Value_Edit_Check::Action;
  if (text.empty()) return {Action::wait, 0, {}};
  const bool sign = text[0] == HT('-') || text[0] == HT('+');
  // For an unsigned rule, a lone sign falls through to the next check and clears the edit.
  if (rule.is_signed && sign && text.size() == 1) return {Action::wait, 0, {}};
  if (!is_digit(text[0]) && !(rule.is_signed && sign)) return {Action::clear, 0, {}};
  for (std::size_t i = 1; i < text.size(); ++i) {
    // Example: "12a" is cut to "12".
    if (!is_digit(text[i])) return {Action::cut, 0, host_string(text.substr(0, i))};
  }
  // A text set by the program may be longer than typing allows: the magnitude is held far
  // beyond every bound instead of overflowing.
  std::int64_t magnitude = 0;
  for (std::size_t i = sign ? 1 : 0; i < text.size(); ++i) {
    // 2 to the 40th lies far beyond any int32 bound, so capping there changes no result of the
    // bound checks below.
    magnitude = std::min<std::int64_t>(magnitude * 10 + (text[i] - HT('0')), INT64_C(1) << 40);
  }
  const std::int64_t value = text[0] == HT('-') ? -magnitude : magnitude;
  if (value < rule.minimum) return {Action::take, rule.minimum, decimal(rule.minimum)};
  if (value > rule.maximum) return {Action::take, rule.maximum, decimal(rule.maximum)};
  // Within bounds the text stays empty, so the edit keeps what was typed.
  return {Action::take, static_cast<std::int32_t>(value), {}};
}

}  // namespace lindram::settings
