#include "platform/win/file_dialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win/message_box.h"
#include "tests/support/scripted_user_agent.h"
#include "tests/support/temp_folder.h"

namespace {

using lindram::test::ScriptedUserAgent;

// Fixture whose `dialog` and `buffer` outlive each `run`, so a test can still read fields such as
// `nFileOffset` after the call returns.
class FileDialogs : public testing::Test {
 protected:
  // Runs the dialog with the flags; the path chosen, nullopt when it ended without one.
  std::optional<std::u16string> run(bool save, DWORD flags, std::u16string proposed = u"") {
    // Zero-filling all 1024 characters first means the copied proposal needs no terminator of its
    // own and `nMaxFile` matches the buffer exactly.
    buffer.assign(1024, u'\0');
    std::copy(proposed.begin(), proposed.end(), buffer.begin());
    dialog = {};
    dialog.lStructSize = sizeof(OPENFILENAMEW);
    // The filter list is description then pattern, each ending in a NUL. The literal's implicit
    // NUL supplies the second NUL that closes the list. The agent sees it joined with '|' (see the
    // `filter` check below).
    dialog.lpstrFilter = u"Advanced Definitions (tarvo42R63R.px_)\0*.px_\0";
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = u"C:\\";
    dialog.lpstrTitle = u"Select Folder";
    dialog.lpstrDefExt = u"px_";
    dialog.Flags = flags;
    // A false return means cancel, no answer or an error. `CommDlgExtendedError` tells them apart.
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) return std::nullopt;
    // `lpstrFile` points into `buffer`, so the chosen path is read back from it up to its first
    // NUL.
    return std::u16string(dialog.lpstrFile);
  }

  lindram::test::TempFolder drive_c;
  // Constructing a scripted agent makes it the current agent for the fixture's life, as the
  // nesting test in message_box_test shows.
  ScriptedUserAgent agent;
  std::vector<WCHAR> buffer;
  OPENFILENAMEW dialog{};
};

TEST_F(FileDialogs, TheAgentSeesTheRequestAndItsAnswerIsCompleted) {
  drive_c.write_file(u"in\\tarvo42R63R.px_", "x");
  agent.file(u"C:\\in\\tarvo42R63R.px_");
  EXPECT_EQ(run(false, OFN_FILEMUSTEXIST, u"*.px_"), u"C:\\in\\tarvo42R63R.px_");
  ASSERT_EQ(agent.file_requests().size(), 1u);
  const win::FileDialogRequest& request = agent.file_requests()[0];
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.title, u"Select Folder");
  EXPECT_EQ(request.file_name, u"*.px_");
  EXPECT_EQ(request.filter, u"Advanced Definitions (tarvo42R63R.px_)|*.px_");
  // In "C:\in\tarvo42R63R.px_" the name starts after "C:\in\" (6 characters). Its 11 characters
  // end at index 16 and the dot sits at 17, so the extension starts at 18.
  EXPECT_EQ(dialog.nFileOffset, 6);
  EXPECT_EQ(dialog.nFileExtension, 18);

  // Relative to the initial folder, with the default extension.
  agent.file(u"out\\copy");
  EXPECT_EQ(run(true, 0), u"C:\\out\\copy.px_");
}

TEST_F(FileDialogs, CancelOrNoAnswerGivesNothing) {
  // A null answer cancels. An extended error of 0 is what tells a cancel apart from a failure.
  agent.file(std::nullopt);
  EXPECT_EQ(run(false, 0), std::nullopt);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(run(true, 0), std::nullopt);  // the queue is empty
}

TEST_F(FileDialogs, AFileThatMustExistIsAskedForAgainUntilItDoes) {
  drive_c.write_file(u"there.px_", "x");
  agent.file(u"C:\\missing.px_");
  agent.file(u"C:\\there.px_");
  // The missing name produces one "not found" box and the dialog asks the agent again, taking the
  // second queued name.
  EXPECT_EQ(run(false, OFN_FILEMUSTEXIST), u"C:\\there.px_");
  ASSERT_EQ(agent.message_boxes().size(), 1u);
  EXPECT_EQ(agent.message_boxes()[0].text,
            u"C:\\missing.px_\nFile not found.\nCheck the file name and try again.");
  // Without the flag a missing file is taken.
  agent.file(u"C:\\missing.px_");
  EXPECT_EQ(run(false, 0), u"C:\\missing.px_");
}

TEST_F(FileDialogs, ReplacingAFileMustBeConfirmed) {
  drive_c.write_file(u"old.px_", "x");
  agent.file(u"C:\\old.px_");
  // Answers are taken in queue order. IDNO to the replace question sends the dialog back for
  // another file, and IDYES accepts the second one.
  agent.answer(IDNO);
  agent.file(u"C:\\old.px_");
  agent.answer(IDYES);
  EXPECT_EQ(run(true, OFN_OVERWRITEPROMPT), u"C:\\old.px_");
  ASSERT_EQ(agent.message_boxes().size(), 2u);
  EXPECT_EQ(agent.message_boxes()[0].text, u"old.px_ already exists.\nDo you want to replace it?");
  // `MB_TYPEMASK` keeps only the button-set bits, so icon or default-button flags do not affect
  // the comparison.
  EXPECT_EQ(agent.message_boxes()[0].type & MB_TYPEMASK, MB_YESNO);
  // A new name, or no prompt asked for: no question.
  agent.file(u"C:\\new.px_");
  EXPECT_EQ(run(true, OFN_OVERWRITEPROMPT), u"C:\\new.px_");
  agent.file(u"C:\\old.px_");
  EXPECT_EQ(run(true, 0), u"C:\\old.px_");
  // Neither of the two later runs added a box.
  EXPECT_EQ(agent.message_boxes().size(), 2u);
}

TEST_F(FileDialogs, APathLongerThanTheBufferFails) {
  // 3 + 1100 + 4 = 1107 characters, more than the 1024 in `nMaxFile`, so the call fails with
  // `FNERR_BUFFERTOOSMALL` instead of cutting the path.
  agent.file(u"C:\\" + std::u16string(1100, u'a') + u".px_");
  EXPECT_EQ(run(true, 0), std::nullopt);
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

}  // namespace
