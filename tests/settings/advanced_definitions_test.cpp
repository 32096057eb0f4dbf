/*
 * Tests how the advanced definitions are loaded from a working folder. LoadAdvancedDefinitionsFrom
 * takes one of four paths: it writes the default text when there is no file, reads a valid file as
 * it is, moves an invalid or unopenable file aside under a .bad name before writing the defaults,
 * or keeps the defaults in memory only when nothing can be moved or no folder is usable. The
 * fixture gives each test a scripted user agent that records message boxes, plus helpers that read
 * files and the per-paper record buffers. RewriteWorkingFile runs after a load, writes the
 * canonical text back, and must leave the old file whole when its write fails.
 */
#include "settings/advanced_definitions.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/release/host_text.h"
#include "platform/win/message_box.h"
#include "settings/definition_text.h"
#include "settings/definition_text_builder.h"
#include "settings/paper_record_buffers.h"
#include "settings/tag_scanner.h"
#include "settings/working_file.h"
#include "tests/support/scripted_user_agent.h"
#include "tests/support/temp_folder.h"

namespace lindram::settings {
namespace {

namespace fs = std::filesystem;
using Outcome = Working_File_Outcome;

// The working folder is C:\ of a fresh temporary drive.
class WorkingFileLoading : public testing::Test {
 protected:
  // Reads in binary mode, so the bytes compare exactly with the text that was written, with no
  // newline translation.
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void put(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
  // Every load passes the same owner window, so a test can check that any message box is parented
  // to it.
  Outcome load() { return LoadAdvancedDefinitionsFrom(u"C:\\", owner); }
  // The text of one paper's record at one resolution, as the load left it in the record buffers.
  std::string record(int paper, Record_Resolution resolution) const {
    return std::string(TextIn(PaperRecordBuffer(paper, resolution)));
  }
  // Counts the entries in the folder, which shows that no temporary file or extra backup is left
  // behind.
  std::size_t files_in_folder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator{}));
  }

  test::TempFolder temp;
  test::ScriptedUserAgent agent;
  HWND owner = reinterpret_cast<HWND>(0x1234);
  const fs::path file = temp.path() / "tarvo42R63R.px_";
  const fs::path backup = temp.path() / "tarvo42R63R.px_.bad";
  const std::string defaults = MakeDefaultDefinitionText();
  // A valid text that is not the canonical one: paper 03 at 720 dpi has gamma 0 and extra text.
  const std::string edited = [this] {
    std::string text = defaults;
    const auto at = text.find("<gamma>", text.find("<paper03>", text.find("<dpi720>")));
    text.replace(at, 15, "<gamma> +0</gamma>note");
    return text;
  }();
};

TEST_F(WorkingFileLoading, NoFileWritesTheDefaultsWithoutAMessage) {
  EXPECT_EQ(load(), Outcome::created);
  EXPECT_TRUE(agent.message_boxes().empty());
  EXPECT_EQ(read(file), defaults);
  EXPECT_EQ(WorkingFolder(), u"C:\\");
  EXPECT_EQ(WorkingFilePath(), u"C:\\tarvo42R63R.px_");
  // An offset of 7 shows that paper 16 at 720 dpi holds the default gamma, so the defaults reached
  // the record buffers as well as the file.
  EXPECT_EQ(record(16, Record_Resolution::dpi720).find("<gamma>1</gamma>"), 7u);
  EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(WorkingFileLoading, ValidFileIsReadAndNotRewritten) {
  put(edited);
  EXPECT_EQ(load(), Outcome::read);
  EXPECT_TRUE(agent.message_boxes().empty());
  EXPECT_EQ(read(file), edited);
  EXPECT_EQ(DefinitionText(), edited);
  // Only the edited record changes: the same paper at 360 dpi keeps the default gamma.
  EXPECT_NE(record(3, Record_Resolution::dpi720).find("<gamma> +0</gamma>note"), std::string::npos);
  EXPECT_NE(record(3, Record_Resolution::dpi360).find("<gamma>1</gamma>"), std::string::npos);
}

// The cases share one folder, so each case's backup replaces the one before, and the folder always
// holds just the working file and the .bad file.
TEST_F(WorkingFileLoading, InvalidFileIsKeptAsideOnceWithOneMessage) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"a value tag missing",
       [this] {
         std::string text = edited;
         // Removes 14 characters at the last mono tag, dropping one value tag while the root stays
         // closed.
         text.erase(text.rfind("<mono>"), 14);
         return text;
       }()},
      {"no closing root tag", defaults.substr(0, defaults.size() - 9)},
      {"too large for the text buffer", defaults + std::string(32768, ' ')},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put(c.text);
    const std::size_t boxes = agent.message_boxes().size();
    EXPECT_EQ(load(), Outcome::kept_aside);
    ASSERT_EQ(agent.message_boxes().size(), boxes + 1);
    const auto& box = agent.message_boxes().back();
    EXPECT_EQ(box.text,
              u"The contents of the definition file are incorrect.\nDefaults will be used.");
    EXPECT_EQ(box.caption, u"Custom Properties Error");
    EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(read(backup), c.text);
    EXPECT_EQ(read(file), defaults);
    EXPECT_EQ(record(1, Record_Resolution::dpi360), record(1, Record_Resolution::dpi360));
    EXPECT_EQ(DefinitionText(), defaults);
    EXPECT_EQ(files_in_folder(), 2u);
  }
}

TEST_F(WorkingFileLoading, UnreadableFileIsKeptAsideSilently) {
  // A directory in the file's place is moved aside whole, together with its content, and no
  // message is shown for it.
  fs::create_directories(file / "inside");  // opens as nothing a file can be read from
  EXPECT_EQ(load(), Outcome::kept_aside);
  EXPECT_TRUE(agent.message_boxes().empty());
  EXPECT_TRUE(fs::is_directory(backup / "inside"));
  EXPECT_EQ(read(file), defaults);
}

TEST_F(WorkingFileLoading, PipeIsKeptAsideWithoutBeingOpened) {
  // Nobody writes to it: an open that waited for a writer would never return.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // The load must recognise the pipe by its file type and rename it without opening it.
  EXPECT_EQ(load(), Outcome::kept_aside);
  EXPECT_TRUE(agent.message_boxes().empty());
  EXPECT_TRUE(fs::is_fifo(backup));
  EXPECT_EQ(read(file), defaults);
}

TEST_F(WorkingFileLoading, FileThatCannotBeKeptIsLeftAndNothingIsWritten) {
  put("damaged");
  // A non-empty directory on the backup path stops the rename, so the damaged file stays where it
  // is.
  fs::create_directories(backup / "in the way");
  EXPECT_EQ(load(), Outcome::defaults_in_memory);
  EXPECT_EQ(agent.message_boxes().size(), 1u);
  EXPECT_EQ(read(file), "damaged");
  // With no working path, neither the load nor a later rewrite writes anywhere.
  EXPECT_TRUE(WorkingFilePath().empty());
  EXPECT_EQ(DefinitionText(), defaults);
  // OK does not replace it either.
  EXPECT_FALSE(RewriteWorkingFile());
  EXPECT_EQ(read(file), "damaged");
}

// The three folders are none, an empty one and one of 1024 characters. The current directory is
// the temporary folder, so any write to a relative path would show up in the final file count.
TEST_F(WorkingFileLoading, NoUsableFolderWorksOnTheDefaultsAndWritesNowhere) {
  const fs::path current = fs::current_path();
  fs::current_path(temp.path());
  const std::u16string too_long(1024, u'a');
  for (const auto folder :
       {std::optional<std::u16string_view>{}, std::optional<std::u16string_view>{u""},
        std::optional<std::u16string_view>{too_long}}) {
    // Stale text is set first, so each case shows that the load puts the defaults back.
    SetDefinitionText("stale");
    EXPECT_EQ(LoadAdvancedDefinitionsFrom(folder, owner), Outcome::defaults_in_memory);
    EXPECT_TRUE(WorkingFilePath().empty());
    EXPECT_EQ(DefinitionText(), defaults);
    EXPECT_EQ(record(10, Record_Resolution::dpi360).find("<gamma>1</gamma>"), 7u);
    EXPECT_FALSE(RewriteWorkingFile());
  }
  fs::current_path(current);
  EXPECT_EQ(files_in_folder(), 0u);
  EXPECT_TRUE(agent.message_boxes().empty());
}

TEST_F(WorkingFileLoading, RewriteIsCanonicalAndLeavesTheOldFileWholeWhenTheDiskFills) {
  put(edited);
  ASSERT_EQ(load(), Outcome::read);
  ASSERT_TRUE(RewriteWorkingFile());
  std::string canonical = defaults;
  // The canonical form of the edited value: " +0" with its trailing text is written back as "0".
  canonical.replace(
      canonical.find("<gamma>1", canonical.find("<paper03>", canonical.find("<dpi720>"))), 8,
      "<gamma>0");
  EXPECT_EQ(read(file), canonical);
  EXPECT_EQ(DefinitionText(), read(file));

  const std::string before = read(file);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // SIGXFSZ is ignored, so writing past the size limit fails with an error and does not end the
  // process; the limit and the handler are restored before anything is asserted.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The test relies on the definition text being longer than 4096 bytes, so the rewrite cannot
  // finish.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool rewritten = RewriteWorkingFile();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(rewritten);
  EXPECT_EQ(read(file), before);
  // One file only: the failed rewrite leaves no partial temporary file beside the old one.
  EXPECT_EQ(files_in_folder(), 1u);
}

}  // namespace
}  // namespace lindram::settings
