/*
 * Checks that split_compound_text splits at the first bar only, leaving later bars in the model,
 * and gives no value when there is no bar.
 */
#include "platform/qv/compound_text.h"

#include <gtest/gtest.h>
#include "platform/release/host_text.h"

namespace {

struct Split_Case {
  host_string_view text;
  bool splits;
  host_string_view family;
  host_string_view model;
};

// Either part may be empty: a lone bar gives two empty parts, while the empty text has no bar and
// does not split.
constexpr Split_Case splits[] = {
    {HT("TARVO VK42R63R Series|TARVO VK42R63R"), true, HT("TARVO VK42R63R Series"),
     HT("TARVO VK42R63R")},
    {HT("a|b|c"), true, HT("a"), HT("b|c")},
    {HT("|model"), true, HT(""), HT("model")},
    {HT("family|"), true, HT("family"), HT("")},
    {HT("|"), true, HT(""), HT("")},
    {HT("no bar"), false, HT(""), HT("")},
    {HT(""), false, HT(""), HT("")},
};

TEST(CompoundText, SplitsAtTheFirstBar) {
  for (const auto& c : splits) {
    const auto parts = qv::split_compound_text(c.text);
    ASSERT_EQ(parts.has_value(), c.splits);
    if (!parts) continue;
    EXPECT_EQ(parts->first, c.family);
    EXPECT_EQ(parts->second, c.model);
  }
}

}  // namespace
