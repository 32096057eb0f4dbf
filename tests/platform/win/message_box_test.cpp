/*
 * Checks that `MessageBoxW` goes to the current user agent. Scripted agents take queued answers
 * and record every box. Agents nest and restore the previous one on destruction. The default agent
 * records each box and answers with its default button. `GetVersionExW` fills the version record
 * only when given the wide record's size.
 */
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include "platform/win/system_info.h"
#include "platform/win/user_agent.h"
#include "tests/support/scripted_user_agent.h"

namespace {

using lindram::test::ScriptedUserAgent;

TEST(MessageBox, ScriptedAgentAnswersAndRecords) {
  ScriptedUserAgent agent;
  // Only one answer is queued. The second box finds the queue empty, still returns IDOK, and is
  // counted by `unanswered()`.
  agent.answer(IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, u"Overwrite?", u"Custom Properties Error", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK | MB_ICONSTOP), IDOK);
  ASSERT_EQ(agent.message_boxes().size(), 2u);
  EXPECT_EQ(agent.message_boxes()[0].text, u"Overwrite?");
  EXPECT_EQ(agent.message_boxes()[0].caption, u"Custom Properties Error");
  EXPECT_EQ(agent.message_boxes()[0].type, MB_OKCANCEL);
  // A null text is recorded as empty and a null caption as "Error".
  EXPECT_EQ(agent.message_boxes()[1].text, u"");
  EXPECT_EQ(agent.message_boxes()[1].caption, u"Error");
  EXPECT_EQ(agent.unanswered(), 1);
}

TEST(MessageBox, AgentsNestAndRestore) {
  win::UserAgent* before = &win::user_agent();
  {
    ScriptedUserAgent outer;
    {
      ScriptedUserAgent inner;
      MessageBoxW(nullptr, u"inner", u"c", MB_OK);
      // The innermost agent gets the box, so `outer` sees nothing.
      EXPECT_EQ(inner.message_boxes().size(), 1u);
    }
    // Destroying `inner` makes `outer` current again.
    EXPECT_EQ(&win::user_agent(), &outer);
    EXPECT_TRUE(outer.message_boxes().empty());
  }
  EXPECT_EQ(&win::user_agent(), before);
}

TEST(MessageBox, DefaultAgentRecordsAndAnswersTheDefaultButton) {
  win::RecordingUserAgent& recorder = win::default_user_agent();
  // The default agent is shared by the whole process, so earlier boxes are cleared before
  // counting.
  recorder.clear();
  struct Case {
    UINT type;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_RETRYCANCEL | MB_DEFBUTTON3, IDRETRY},  // no third button: the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", c.type), c.answer);
  }
  ASSERT_EQ(recorder.message_boxes().size(), std::size(cases));
  // The answer is recorded with the box. Index 3 is the YESNO with `MB_DEFBUTTON2` case.
  EXPECT_EQ(recorder.message_boxes()[3].answer, IDNO);
}

TEST(SystemInfo, VersionQueryRequiresTheRecordSize) {
  OSVERSIONINFOW info{};
  // 276 equals five DWORD fields plus 128 WCHARs, the wide record's layout. A smaller size is
  // refused below.
  info.dwOSVersionInfoSize = 276;
  info.szCSDVersion[0] = u'x';
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwPlatformId, 2u);
  EXPECT_EQ(info.dwMajorVersion, 10u);
  EXPECT_EQ(info.dwMinorVersion, 0u);
  EXPECT_EQ(info.dwBuildNumber, 19045u);
  // The service-pack string is emptied, overwriting the 'x' placed there beforehand.
  EXPECT_EQ(info.szCSDVersion[0], u'\0');

  info.dwOSVersionInfoSize = 148;
  EXPECT_FALSE(GetVersionExW(&info));
  EXPECT_FALSE(GetVersionExW(nullptr));
}

}  // namespace
