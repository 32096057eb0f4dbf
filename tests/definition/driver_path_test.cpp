// Taking the driver's own path apart: the parts the start-up and the capability file compose
// from, and the longest folder and title that fit their fields.
#include "definition/driver_path.h"

#include <gtest/gtest.h>
#include "platform/release/host_text.h"

namespace lindram::driver {
namespace {

TEST(DriverPath, SplitsIntoDriveFolderAndTitle) {
  const auto parts = split_driver_path(HT("C:\\Program Files\\drivers\\tarvo.v1.vrd"));
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->drive, HT("C:"));
  EXPECT_EQ(parts->dir, HT("\\Program Files\\drivers\\"));
  EXPECT_EQ(parts->title, HT("tarvo.v1"));
}

TEST(DriverPath, FolderAndTitleFitUpTo255Characters) {
  // A folder of n characters in all, backslashes included.
  const auto folder = [](std::size_t n) {
    return HT("\\") + host_string(n - 2, HT('d')) + HT("\\");
  };
  struct Case {
    const char* name;
    host_string path;
    bool splits;
  };
  const Case cases[] = {
      {"folder of 255", HT("C:") + folder(255) + HT("t.vrd"), true},
      {"folder of 256", HT("C:") + folder(256) + HT("t.vrd"), false},
      {"title of 255", HT("C:\\d\\") + host_string(255, HT('t')) + HT(".vrd"), true},
      {"title of 256", HT("C:\\d\\") + host_string(256, HT('t')) + HT(".vrd"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(split_driver_path(c.path.c_str()).has_value(), c.splits);
  }
}

}  // namespace
}  // namespace lindram::driver
