/*
 * SetWorkingFolder stores the folder, and WorkingFilePath appends the fixed file name to it. A
 * folder whose full path would not fit working_file_path_size with its terminator is refused, and
 * the refusal empties both.
 */
#include "settings/working_file.h"

#include <gtest/gtest.h>

#include <string>

namespace lindram::settings {
namespace {

TEST(WorkingFile, PathIsTheFolderAndTheFileNameWithinItsSize) {
  ASSERT_TRUE(SetWorkingFolder(u"C:\\Users\\me\\AppData\\Local\\Temp\\"));
  EXPECT_EQ(WorkingFolder(), u"C:\\Users\\me\\AppData\\Local\\Temp\\");
  EXPECT_EQ(WorkingFilePath(), u"C:\\Users\\me\\AppData\\Local\\Temp\\tarvo42R63R.px_");

  const std::u16string name = u"tarvo42R63R.px_";
  // The longest accepted folder leaves room for the 15-character name and the terminator.
  const std::u16string longest(working_file_path_size - 1 - name.size(), u'a');
  ASSERT_TRUE(SetWorkingFolder(longest));
  EXPECT_EQ(WorkingFilePath().size(), working_file_path_size - 1);

  EXPECT_FALSE(SetWorkingFolder(longest + u"a"));
  EXPECT_TRUE(WorkingFolder().empty());
  EXPECT_TRUE(WorkingFilePath().empty());
}

}  // namespace
}  // namespace lindram::settings
