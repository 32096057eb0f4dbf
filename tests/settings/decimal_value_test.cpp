/*
 * Checks ReadDecimalValue. It skips leading whitespace, takes one sign and leading zeros, and
 * stops at the first non-digit. Text with no digits reads as 0, and only values outside int32 give
 * no result.
 */
#include "settings/decimal_value.h"

#include <gtest/gtest.h>

#include <string>

namespace lindram::settings {
namespace {

TEST(ReadDecimalValue, ReadsLikeTheFileAllowsAndRefusesWhatDoesNotFit32Bits) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;
  };
  // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
  const Case cases[] = {
      {"abc", 0},
      {"", 0},
      {" +7", 7},
      {"-70x", -70},
      {"500", 500},
      {"\t\n\v\f\r 12", 12},
      {"007", 7},
      {"1 2", 1},
      {"+", 0},
      {"--5", 0},
      {"- 5", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {std::string(90, '0') + "42", 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(ReadDecimalValue(c.text), c.value);
  }
}

}  // namespace
}  // namespace lindram::settings
