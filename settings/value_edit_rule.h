// What the Paper Config dialog does with the text of one of its five value edits each time the
// text changes, typed or set: a lone sign or an empty text waits, a bad first character empties
// the edit, a bad later character is cut off, a value beyond its range becomes its bound.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::settings {

struct Value_Edit_Rule {
  bool is_signed;  // "-" and "+" may begin the text
  std::int32_t minimum;
  std::int32_t maximum;
};

struct Value_Edit_Check {
  enum class Action : std::uint8_t {
    wait,   // empty, or a lone sign: the value keeps what it had
    clear,  // bad first character: the edit is emptied, the value kept
    cut,    // bad later character: the edit shows `text` (what came before it), the value kept
    take,   // the value is `value`; when it was beyond a bound the edit shows `text`, the bound
  };
  Action action;
  std::int32_t value = 0;
  host_string text;  // cut: the text before the bad character; take: the bound, or empty
};

Value_Edit_Check CheckValueEdit(host_string_view text, const Value_Edit_Rule& rule);

}  // namespace lindram::settings
