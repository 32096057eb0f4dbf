// Taking the driver's own path apart: the parts the start-up and the capability file compose
// from, and the longest folder and title that fit their fields.
#include "definition/driver_path.h"

#include <gtest/gtest.h>

namespace lindram::driver {
namespace {

TEST(DriverPath, SplitsIntoDriveFolderAndTitle) {
  const auto parts = split_driver_path(u"C:\\Program Files\\drivers\\tarvo.v1.vrd");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->drive, u"C:");
  EXPECT_EQ(parts->dir, u"\\Program Files\\drivers\\");
  EXPECT_EQ(parts->title, u"tarvo.v1");
}

TEST(DriverPath, FolderAndTitleFitUpTo255Characters) {
  // A folder of n characters in all, backslashes included.
  const auto folder = [](std::size_t n) { return u"\\" + std::u16string(n - 2, u'd') + u"\\"; };
  struct Case {
    const char* name;
    std::u16string path;
    bool splits;
  };
  const Case cases[] = {
      {"folder of 255", u"C:" + folder(255) + u"t.vrd", true},
      {"folder of 256", u"C:" + folder(256) + u"t.vrd", false},
      {"title of 255", u"C:\\d\\" + std::u16string(255, u't') + u".vrd", true},
      {"title of 256", u"C:\\d\\" + std::u16string(256, u't') + u".vrd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(split_driver_path(c.path.c_str()).has_value(), c.splits);
  }
}

}  // namespace
}  // namespace lindram::driver
