// Export and Import of the working file through the custom properties dialog.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/file_dialogs.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/message_box.h"
#include "platform/win/temp_path.h"
#include "platform/win/text_encoding.h"
#include "platform/win/window.h"
#include "settings/paper_config_values.h"
#include "settings/settings_committed.h"
#include "tests/settings/dialog_fixture.h"
#include "tests/support/release_rules.h"

namespace lindram::test {
namespace {

using win::DialogInput;

// Control ids of the Import and Export buttons, clicked through the scripted agent.
constexpr int kImport = 1033;
constexpr int kExport = 1034;
// Expected when Export is clicked before the settings have been committed with OK.
constexpr char16_t kNotCommitted[] =
    u"You cannot export until the Custom Properties settings have been set.\n\n"
    u"Push the OK button to close Custom Properties,\nthen re-open Custom Properties to export.";
// Message expected for every export target in ExportRefusesFoldersThatCannotBeUsed.
constexpr char16_t kFolderRefused[] = u"The selected folder cannot be used for export.";
constexpr char16_t kUnreadable[] = u"The selected file cannot be read.";
constexpr char16_t kIncorrect[] = u"Contents of the selected file are incorrect.";

// The folder of the working file as a user would type it, in upper or lower case: the user's
// temporary folder, or the driver's folder for hosts that keep the file beside the driver.
host_string typed_working_folder(bool upper) {
  // Export cases use the upper-case form and import cases the lower-case one, so the match with
  // the working folder must ignore case.
  const bool temp = lindram::test::release_rules().working_file_in_temp_folder;
  if (upper) return temp ? HT("C:\\TEMP") : HT("C:\\DRIVERS");
  return temp ? HT("c:\\temp") : HT("c:\\drivers");
}

std::string read_file(const std::filesystem::path& path) {
  // Like working_text, a missing file reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ExportImport : public DialogFixture {
 protected:
  ExportImport() {
    // Both folders start with only a placeholder, so tests can detect any file written into them.
    tree.write(HT("out\\.keep"), "");
    tree.write(HT("in\\.keep"), "");
  }
  // Opens the dialog and ends it with OK, so that the working file holds what it shows.
  void commit() {
    // Inputs are queued before DoModal, because the agent replays them while the dialog is
    // running.
    input(DialogInput::click(IDOK));
    ASSERT_EQ(run_custom_properties(definition()), IDOK);
  }
  // Runs the dialog with the inputs, then Cancel; the texts of the message boxes shown.
  std::vector<std::u16string> run(const std::vector<DialogInput>& inputs) {
    // Counting from the boxes already recorded keeps only those shown during this run.
    const std::size_t before = agent().message_boxes().size();
    for (const auto& i : inputs) input(i);
    // Cancel is queued last, so the dialog closes only after every given input has been replayed.
    input(DialogInput::click(IDCANCEL));
    EXPECT_EQ(run_custom_properties(definition()), IDCANCEL);
    std::vector<std::u16string> texts;
    for (std::size_t i = before; i < agent().message_boxes().size(); ++i) {
      texts.push_back(agent().message_boxes()[i].text);
    }
    return texts;
  }
  std::string exported() const { return read_file(tree.linux_path(HT("out\\tarvo42R63R.px_"))); }
};

TEST_F(ExportImport, ExportIsRefusedUntilOkAndReopeningThenWritesTheFixedName) {
  // The agent answers the folder request with mine.txt, yet the export is expected under the fixed
  // name in that file's folder.
  agent().file(u"C:\\out\\mine.txt");
  // Refused before any file dialog, as the empty request list on the next line shows.
  EXPECT_EQ(run({DialogInput::click(kExport)}), std::vector<std::u16string>{kNotCommitted});
  EXPECT_TRUE(agent().file_requests().empty());
  commit();
  EXPECT_EQ(run({DialogInput::click(kExport)}), std::vector<std::u16string>{});

  // The export is a byte-for-byte copy of the working file.
  EXPECT_EQ(exported(), working_text());
  EXPECT_FALSE(std::filesystem::exists(tree.linux_path(HT("out\\mine.txt"))));
  ASSERT_EQ(agent().file_requests().size(), 1u);
  const auto& request = agent().file_requests()[0];
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.title, u"Select Folder");
  EXPECT_EQ(request.initial_folder, u"c:\\");
  EXPECT_EQ(request.file_name, u"tarvo42R63R.px_");
  EXPECT_EQ(request.filter, u"Advanced Definitions (tarvo42R63R.px_)|*.px_");
  EXPECT_NE(request.flags & OFN_OVERWRITEPROMPT, 0u);
}

TEST_F(ExportImport, ExportRefusesFoldersThatCannotBeUsed) {
  // One directory name of 256 characters, one more than 255.
  const host_string long_folder(256, HT('d'));
  const struct {
    const char* what;
    host_string path;
  } cases[] = {
      {"working folder in other case", typed_working_folder(true) + HT("\\x.px_")},
      {"256-character directory", HT("C:\\") + long_folder + HT("\\x.px_")},
      {"path over 1023 characters", HT("C:\\out\\") + host_string(1020, HT('n')) + HT(".px_")},
      {"drive-relative", HT("C:x.px_")},
  };
  commit();
  const std::string working = working_text();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before every run so each case starts committed, whatever the previous run left behind.
    settings::SetSettingsCommitted(1);
    agent().file(win::wide_text(c.path));
    EXPECT_EQ(run({DialogInput::click(kExport)}), std::vector<std::u16string>{kFolderRefused});
    EXPECT_EQ(working_text(), working);
    // The out folder's first entry is still the placeholder: nothing was written.
    EXPECT_EQ(std::filesystem::directory_iterator(tree.linux_path(HT("out")))->path().filename(),
              ".keep");
  }
}

TEST_F(ExportImport, WorkingFolderIsKnownInEveryCaseTheSystemFindsItIn) {
  if (!release_rules().working_file_in_temp_folder)
    GTEST_SKIP() << "the working file lies beside the driver";
  // Greek letters, beyond Latin-1: the folder typed in capitals is the same folder.
  const std::u16string folder = u"C:\\\u03B4\u03BF\u03BA\u03B9\u03BC\u03B7\\";
  const std::u16string typed = u"C:\\\u0394\u039F\u039A\u0399\u039C\u0397\\";
  // substr(3, 6) takes the six letters after "C:\", creating the folder under the C: drive folder.
  std::filesystem::create_directories(*win::drive_folder('C') / win::to_utf8(folder.substr(3, 6)));
  win::set_temp_path_for_testing(folder);
  commit();
  // Both spellings resolve to the same file, so the dialog must treat the capitals as the working
  // folder.
  ASSERT_EQ(win::to_linux_path(typed + u"tarvo42R63R.px_"),
            win::to_linux_path(folder + u"tarvo42R63R.px_"));
  const std::string working = read_file(*win::to_linux_path(folder + u"tarvo42R63R.px_"));
  agent().file(typed + u"x.px_");
  EXPECT_EQ(run({DialogInput::click(kExport)}), std::vector<std::u16string>{kFolderRefused});
  agent().file(typed + u"tarvo42R63R.px_");
  // Importing the working file itself is refused, even under its other spelling.
  EXPECT_EQ(run({DialogInput::click(kImport)}),
            std::vector<std::u16string>{u"You cannot import the selected file."});
  EXPECT_EQ(read_file(*win::to_linux_path(folder + u"tarvo42R63R.px_")), working);
}

TEST_F(ExportImport, FailedExportLeavesTheOldFileWholeAndSaysSo) {
  commit();
  // A 3-byte file that the failed export must leave as it is.
  tree.write(HT("out\\tarvo42R63R.px_"), "old");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, writing past the size limit returns an error instead of ending the
  // process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  agent().file(u"C:\\out\\tarvo42R63R.px_");
  // Yes to the overwrite question, so the export goes on to the failing write.
  agent().answer(IDYES);  // replace it
  // Runs inside the dialog, so the 100-byte limit applies only while the export writes.
  agent().step([&saved](HWND) {
    rlimit small = saved;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
  });
  const auto texts = run({DialogInput::click(kExport)});
  // Restored before any assertion, so a failure cannot leave the limit on for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(exported(), "old");
  ASSERT_EQ(texts.size(), 2u);  // the overwrite question, then one error
  EXPECT_EQ(texts[1],
            u"The definition file could not be written to the selected folder.\n"
            u"Nothing was exported.");
  // Two entries, the placeholder and the old file, so no partly written file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.linux_path(HT("out"))), {}), 2);
}

TEST_F(ExportImport, ImportRefusalsChangeNothing) {
  commit();
  const std::string valid = working_text();
  const auto in = tree.linux_path(HT("in"));
  // A folder carrying the file's name, expected to be unreadable.
  std::filesystem::create_directories(in / "folder" / "tarvo42R63R.px_");
  std::filesystem::create_directories(in / "pipe");
  // A FIFO under the file's name; it must be refused as unreadable rather than opened for reading.
  ASSERT_EQ(mkfifo((in / "pipe" / "tarvo42R63R.px_").c_str(), 0600), 0);
  tree.write(HT("in\\copy.px_"), valid);
  tree.write(HT("in\\invalid\\tarvo42R63R.px_"), "<dpi360>nothing</dpi360>");
  // Padded to exactly 32768 bytes, expected to be rejected as incorrect.
  tree.write(HT("in\\big\\tarvo42R63R.px_"), valid + std::string(32768 - valid.size(), ' '));
  std::filesystem::create_directories(in / "sparse");
  { std::ofstream sparse(in / "sparse" / "tarvo42R63R.px_"); }
  // Grows the empty file to 4 GiB - 1 bytes without writing them, as a sparse file.
  std::filesystem::resize_file(in / "sparse" / "tarvo42R63R.px_", 0xFFFFFFFFull);
  // A long path of folders that exist, each under 256 characters.
  host_string deep = HT("in");
  for (int level = 0; level < 5; ++level)
    deep += HT("\\") + host_string(250, static_cast<host_char>(HT('a') + level));
  tree.write(deep + HT("\\tarvo42R63R.px_"), valid);

  const struct {
    const char* what;
    host_string path;
    std::u16string message;
  } cases[] = {
      {"the working file", typed_working_folder(false) + HT("\\tarvo42R63R.px_"),
       u"You cannot import the selected file."},
      {"another name", HT("C:\\in\\copy.px_"), u"You cannot import this kind of file."},
      {"a folder", HT("C:\\in\\folder\\tarvo42R63R.px_"), kUnreadable},
      {"a pipe", HT("C:\\in\\pipe\\tarvo42R63R.px_"), kUnreadable},
      {"path over 1023 characters", HT("C:\\") + deep + HT("\\tarvo42R63R.px_"), kUnreadable},
      {"32768 bytes", HT("C:\\in\\big\\tarvo42R63R.px_"), kIncorrect},
      {"4 GiB - 1 bytes", HT("C:\\in\\sparse\\tarvo42R63R.px_"), kIncorrect},
      {"invalid", HT("C:\\in\\invalid\\tarvo42R63R.px_"), kIncorrect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Committed before every case, so each refusal comes from the file and not from the commit
    // check.
    settings::SetSettingsCommitted(1);
    agent().file(win::wide_text(c.path));
    EXPECT_EQ(run({DialogInput::click(kImport)}), std::vector<std::u16string>{c.message});
    EXPECT_EQ(working_text(), valid);
  }
  // The request from the last case carries the import dialog's title, pattern and flags.
  const auto& request = agent().file_requests().back();
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.title, u"Select Advanced Definitions File to Import");
  EXPECT_EQ(request.file_name, u"*.px_");
  EXPECT_NE(request.flags & OFN_FILEMUSTEXIST, 0u);
}

TEST_F(ExportImport, ImportTakesTheRecordsAtOnceAndCancelKeepsThem) {
  // A file whose papers 0 and 1 differ from the defaults: gamma and bidirectional printing of
  // paper 0, gamma of paper 1, and one Paper Config value.
  win::WindowView defaults;
  look(defaults);
  // Only Cancel runs here, so defaults shows the dialog as it first opens.
  run({});
  // Selections 0 and 1 swap, so gamma is always the one not shown by default.
  const int gamma = 1 - control(defaults, 1012).selection;
  input(DialogInput::choose(1012, gamma));
  // Toggles bidirectional printing for paper 0, after its gamma above.
  input(DialogInput::click(1028));
  input(DialogInput::choose(1002, 1));
  input(DialogInput::choose(1012, gamma));
  input(DialogInput::choose(1002, 0));
  // Opens Paper Config, where -7 goes into the ink density edit; the first OK closes Paper Config
  // and the second closes the properties dialog.
  input(DialogInput::click(1032));
  input(DialogInput::type(1036, u"-7"));
  input(DialogInput::click(IDOK));
  input(DialogInput::click(IDOK));
  ASSERT_EQ(run_custom_properties(definition()), IDOK);
  // Saved to compare with what a later import puts back.
  const settings::Paper_Config_Values imported_values = settings::PaperConfigValues();
  // Exported text with a zero byte and padding after it, within the limit: the text ends at
  // the zero byte.
  const std::string text = working_text();
  // text.size() + 1 + (32766 - text.size()) is 32767 bytes, one under the 32768 that the previous
  // test rejects; the upper-case name is also expected to be accepted.
  tree.write(HT("in\\TARVO42R63R.PX_"), text + '\0' + std::string(32766 - text.size(), 'x'));

  std::filesystem::remove(working_file());  // the next opening starts from the defaults
  win::WindowView before;
  win::WindowView after;
  win::WindowView other_paper;
  look(before);
  agent().file(u"C:\\in\\TARVO42R63R.PX_");
  input(DialogInput::click(kImport));
  look(after);
  input(DialogInput::choose(1002, 1));
  look(other_paper);
  // Cleared so that, after the run ends in Cancel, the check below shows the import did not
  // commit.
  settings::SetSettingsCommitted(0);
  EXPECT_EQ(run({}), std::vector<std::u16string>{});

  // Import has already written the working file, and Cancel does not undo it.
  EXPECT_EQ(working_text(), text);  // written at once, kept by Cancel
  EXPECT_EQ(settings::SettingsCommitted(), 0);
  EXPECT_NE(control(before, 1012).selection, gamma);
  EXPECT_EQ(control(after, 1012).selection, gamma);
  EXPECT_NE(control(after, 1028).checked, control(before, 1028).checked);
  // Paper 1 shows its imported gamma too, so all papers' records were taken at once.
  EXPECT_EQ(control(other_paper, 1012).selection, gamma);
  // Paper Config shows paper 0's imported values until the paper changes.
  win::WindowView config;
  // A second run imports again, then opens Paper Config to see paper 0's imported values.
  agent().file(u"C:\\in\\TARVO42R63R.PX_");
  input(DialogInput::click(kImport));
  input(DialogInput::click(1032));
  look(config);
  input(DialogInput::click(IDCANCEL));
  run({});
  EXPECT_EQ(settings::PaperConfigValues(), imported_values);
  EXPECT_EQ(control(config, 1036).text, u"-7");
}

}  // namespace
}  // namespace lindram::test
