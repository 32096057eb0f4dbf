/*
 * Exercises the working definition file calls on a real file in a fresh temporary folder. It
 * covers create, write, close, open, size and read as the dialog uses them, whole-text reading
 * against the text buffer limit, and ReplaceDefinitionFile's all-or-nothing swap. The calls take
 * the drive-C path while the checks read folder/file directly, so both must name one file.
 * Replacement is tested against planted symlinks, a missing folder, an empty path, and a size
 * limit that stops the write half-way.
 */
#include "settings/definition_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/definition_limits.h"
#include "settings/definition_text_builder.h"
#include "tests/support/temp_folder.h"

namespace lindram::settings {
namespace {

namespace fs = std::filesystem;

// The working file in a fresh folder on drive C:.
class DefinitionFile : public testing::Test {
 protected:
  // Binary mode, so no line-ending translation hides differences.
  std::string contents() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void put(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
  // True when the folder holds exactly one entry, meaning no temporary file is left over from a
  // replacement.
  bool only_the_working_file_is_left() const {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator{}) == 1;
  }

  lindram::test::TempFolder temp;
  const fs::path folder = temp.path();
  const fs::path file = folder / "tarvo42R63R.px_";
  const std::u16string path = u"C:\\tarvo42R63R.px_";
  const std::string defaults = MakeDefaultDefinitionText();
};

TEST_F(DefinitionFile, CreateWriteOpenReadAsTheDialogDoes) {
  // Longer text first, so the equal contents check below shows that creating truncates.
  put("something longer than what follows ...");
  Definition_File created = CreateDefinitionFile(path);
  ASSERT_TRUE(created.valid());
  EXPECT_EQ(WriteDefinitionFile(created, defaults), defaults.size());
  CloseDefinitionFile(created);
  EXPECT_FALSE(created.valid());
  EXPECT_EQ(contents(), defaults);

  Definition_File opened = OpenDefinitionFile(path);
  ASSERT_TRUE(opened.valid());
  EXPECT_EQ(GetDefinitionFileSize(opened), defaults.size());
  std::string text(defaults.size() + 1, '\0');
  // Asking for more than the file holds reads what there is and reports 0.
  EXPECT_EQ(ReadDefinitionFile(opened, text), 0u);
  EXPECT_EQ(text.substr(0, defaults.size()), defaults);
  EXPECT_FALSE(OpenDefinitionFile(u"C:\\other.px_").valid());
}

TEST_F(DefinitionFile, WholeTextIsReadOnlyWhenItFitsTheTextBuffer) {
  using Status = Definition_File_Text::Status;
  EXPECT_EQ(ReadDefinitionFileText(path).status, Status::not_opened);

  // One byte of the buffer is kept for the terminator, so definition_text_size - 1 bytes is the
  // largest text read.
  const std::string largest(definition_text_size - 1, 'x');
  put(largest);
  const auto read = ReadDefinitionFileText(path);
  EXPECT_EQ(read.status, Status::read);
  EXPECT_EQ(read.text, largest);

  put(largest + "x");
  EXPECT_EQ(ReadDefinitionFileText(path).status, Status::too_large);

  put("");
  EXPECT_EQ(ReadDefinitionFileText(path).status, Status::read);

  fs::remove(file);
  // A directory at the file's name cannot be opened as a file.
  fs::create_directory(file);
  EXPECT_EQ(ReadDefinitionFileText(path).status, Status::not_opened);
}

TEST_F(DefinitionFile, ReplacementPutsTheWholeNewTextInPlace) {
  EXPECT_TRUE(ReplaceDefinitionFile(path, defaults));  // none there before
  EXPECT_EQ(contents(), defaults);
  EXPECT_TRUE(ReplaceDefinitionFile(path, "<tarvo>\n</tarvo>\n"));
  EXPECT_EQ(contents(), "<tarvo>\n</tarvo>\n");
  EXPECT_TRUE(only_the_working_file_is_left());
}

TEST_F(DefinitionFile, ReplacementFollowsNoLinkPlantedBesideIt) {
  // Another user of a shared folder plants links at the names a replacement might take.
  const fs::path victim = folder / "victim";
  put(defaults);
  // Both links point at a nonexistent file, which following either link would create.
  fs::create_symlink(victim, folder / "tarvo42R63R.px_.new");
  fs::create_symlink(victim, folder / "tarvo42R63R.px_.tmp");
  EXPECT_TRUE(ReplaceDefinitionFile(path, "new"));
  EXPECT_EQ(contents(), "new");
  EXPECT_FALSE(fs::exists(victim));
  EXPECT_TRUE(fs::is_symlink(folder / "tarvo42R63R.px_.new"));
}

TEST_F(DefinitionFile, FailedReplacementLeavesTheOldTextWhole) {
  put(defaults);
  // The new file cannot be made beside it, or there is no path at all.
  EXPECT_FALSE(ReplaceDefinitionFile(u"C:\\missing\\tarvo42R63R.px_", "new"));
  EXPECT_FALSE(ReplaceDefinitionFile(u"", "new"));
  EXPECT_EQ(contents(), defaults);

  // The disk fills half-way through the new text.
  const std::string longer = defaults + defaults;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Room for the old text plus 100 bytes, so the doubled new text stops partway.
  small.rlim_cur = defaults.size() + 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool replaced = ReplaceDefinitionFile(path, longer);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(contents(), defaults);
  // No partly written new file is left beside the old one.
  EXPECT_TRUE(only_the_working_file_is_left());
}

}  // namespace
}  // namespace lindram::settings
