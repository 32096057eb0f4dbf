#include "platform/qv/compound_text.h"

#include <gtest/gtest.h>

namespace {

struct Split_Case {
  std::u16string_view text;
  bool splits;
  std::u16string_view family;
  std::u16string_view model;
};

constexpr Split_Case splits[] = {
    {u"TARVO VK42R63R Series|TARVO VK42R63R", true, u"TARVO VK42R63R Series", u"TARVO VK42R63R"},
    {u"a|b|c", true, u"a", u"b|c"},
    {u"|model", true, u"", u"model"},
    {u"family|", true, u"family", u""},
    {u"|", true, u"", u""},
    {u"no bar", false, u"", u""},
    {u"", false, u"", u""},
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
