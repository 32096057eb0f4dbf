#include "platform/vomra/language.h"

#include <gtest/gtest.h>

namespace {

TEST(Language, EnglishUntilTheHostSetsAnother) {
  EXPECT_EQ(GetLanguage(), u"en");
  vomra::set_language(u"ge");
  EXPECT_EQ(GetLanguage(), u"ge");
  vomra::set_language(u"");
  EXPECT_TRUE(GetLanguage().IsEmpty());
  vomra::set_language(u"en");
}

}  // namespace
