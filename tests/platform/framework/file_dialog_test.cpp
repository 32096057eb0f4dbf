/*
 * Drives CFileDialog against a scripted agent that answers with a chosen path or with none. The
 * save dialog's request carries its filter, default name, folder, title and flags, and the answer
 * comes back as path, name and extension. With no answer DoModal gives IDCANCEL, and a path of
 * over a thousand characters comes back whole.
 */
#include "platform/framework/c_file_dialog.h"

#include <gtest/gtest.h>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "tests/support/scripted_user_agent.h"

namespace {

TEST(FileDialog, TheBarFilterAndTheChosenPath) {
  lindram::test::ScriptedUserAgent agent;
  agent.file(u"C:\\out\\export");
  CFileDialog save(FALSE, HT("px_"), HT("tarvo42R63R.px_"), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                   HT("Advanced Definitions (tarvo42R63R.px_)|*.px_||"));
  save.m_ofn.lpstrInitialDir = u"c:\\";
  save.m_ofn.lpstrTitle = u"Select Folder";
  EXPECT_EQ(save.DoModal(), IDOK);
  // The answer has no extension, so the default px_ is added.
  EXPECT_EQ(save.GetPathName(), CString(HT("C:\\out\\export.px_")));
  EXPECT_EQ(save.GetFileName(), CString(HT("export.px_")));
  EXPECT_EQ(save.GetFileExt(), CString(HT("px_")));
  ASSERT_EQ(agent.file_requests().size(), 1u);
  const win::FileDialogRequest& request = agent.file_requests()[0];
  EXPECT_TRUE(request.save);
  // The request keeps the bar-separated filter without its closing pair of bars.
  EXPECT_EQ(request.filter, u"Advanced Definitions (tarvo42R63R.px_)|*.px_");
  EXPECT_EQ(request.file_name, u"tarvo42R63R.px_");
  EXPECT_EQ(request.initial_folder, u"c:\\");
  EXPECT_EQ(request.title, u"Select Folder");
  EXPECT_EQ(request.flags & OFN_OVERWRITEPROMPT, OFN_OVERWRITEPROMPT);

  CFileDialog open(TRUE, HT("px_"), HT("*.px_"), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
  EXPECT_EQ(open.DoModal(), IDCANCEL);  // the agent has no answer

  // Paths far beyond 260 characters come through.
  const host_string long_path = HT("C:\\") + host_string(1030, HT('d')) + HT("\\tarvo42R63R.px_");
  agent.file(win::wide_text(long_path));
  CFileDialog long_open(TRUE, HT("px_"), HT("*.px_"), OFN_HIDEREADONLY);
  EXPECT_EQ(long_open.DoModal(), IDOK);
  EXPECT_EQ(long_open.GetPathName(), CString(long_path));
}

}  // namespace
