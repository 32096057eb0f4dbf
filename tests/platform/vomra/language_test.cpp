/*
 * Checks that GetLanguage answers English until set_language changes it, accepts an empty
 * language, and ends set back to English.
 */
#include "platform/vomra/language.h"

#include <gtest/gtest.h>
#include "platform/release/host_text.h"

namespace {

TEST(Language, EnglishUntilTheHostSetsAnother) {
  EXPECT_EQ(GetLanguage(), HT("en"));
  vomra::set_language(HT("ge"));
  EXPECT_EQ(GetLanguage(), HT("ge"));
  vomra::set_language(HT(""));
  EXPECT_TRUE(GetLanguage().IsEmpty());
  // Later tests expect English again.
  vomra::set_language(HT("en"));
}

}  // namespace
