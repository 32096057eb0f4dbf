/*
 * Checks that extract_compound_str_ex splits at the first bar into family and model, and that for
 * text without a bar or a null pointer it returns false and empties its outputs.
 */
#include "platform/qv/compound_str.h"

#include <gtest/gtest.h>
#include "platform/release/host_text.h"

namespace {

TEST(ExtractCompoundStrEx, SplitsOrClearsBothParts) {
  ZR_String family(HT("old"));
  ZR_String model(HT("old"));
  EXPECT_TRUE(extract_compound_str_ex(HT("TARVO VK42R63R Series|TARVO|VK42R63R"), family, model));
  EXPECT_EQ(family, HT("TARVO VK42R63R Series"));
  EXPECT_EQ(model, HT("TARVO|VK42R63R"));

  EXPECT_FALSE(extract_compound_str_ex(HT("no bar"), family, model));
  EXPECT_TRUE(family.empty() && model.empty());

  family = HT("old");
  EXPECT_FALSE(extract_compound_str_ex(nullptr, family, model));
  EXPECT_TRUE(family.empty());
}

}  // namespace
