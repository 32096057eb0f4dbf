#include "platform/qv/compound_str.h"

#include <gtest/gtest.h>

namespace {

TEST(ExtractCompoundStrEx, SplitsOrClearsBothParts) {
  ZR_String family(u"old");
  ZR_String model(u"old");
  EXPECT_TRUE(extract_compound_str_ex(u"TARVO VK42R63R Series|TARVO|VK42R63R", family, model));
  EXPECT_EQ(family, u"TARVO VK42R63R Series");
  EXPECT_EQ(model, u"TARVO|VK42R63R");

  EXPECT_FALSE(extract_compound_str_ex(u"no bar", family, model));
  EXPECT_TRUE(family.empty() && model.empty());

  family = u"old";
  EXPECT_FALSE(extract_compound_str_ex(nullptr, family, model));
  EXPECT_TRUE(family.empty());
}

}  // namespace
