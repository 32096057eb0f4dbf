#include "settings/working_file.h"

#include <gtest/gtest.h>

#include <string>
#include "platform/release/host_text.h"

namespace lindram::settings {
namespace {

TEST(WorkingFile, PathIsTheFolderAndTheFileNameWithinItsSize) {
  ASSERT_TRUE(SetWorkingFolder(HT("C:\\Users\\me\\AppData\\Local\\Temp\\")));
  EXPECT_EQ(WorkingFolder(), HT("C:\\Users\\me\\AppData\\Local\\Temp\\"));
  EXPECT_EQ(WorkingFilePath(), HT("C:\\Users\\me\\AppData\\Local\\Temp\\tarvo42R63R.px_"));

  const host_string name = HT("tarvo42R63R.px_");
  const host_string longest(working_file_path_size - 1 - name.size(), HT('a'));
  ASSERT_TRUE(SetWorkingFolder(longest));
  EXPECT_EQ(WorkingFilePath().size(), working_file_path_size - 1);

  EXPECT_FALSE(SetWorkingFolder(longest + HT("a")));
  EXPECT_TRUE(WorkingFolder().empty());
  EXPECT_TRUE(WorkingFilePath().empty());
}

}  // namespace
}  // namespace lindram::settings
