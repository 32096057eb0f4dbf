/*
 * Checks that a help request is recorded in vomra's call list and passed to the current user
 * agent, while _DoHtmlHelp itself returns no window. HelpAgent installs itself as the agent for
 * its lifetime and puts the previous agent back when it is destroyed.
 */
#include "platform/vomra/help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/release/host_text.h"
#include "platform/win/user_agent.h"

namespace {

// Tells what the agent heard.
class HelpAgent final : public win::UserAgent {
 public:
  HelpAgent() : previous_(win::set_user_agent(this)) {}
  ~HelpAgent() override { win::set_user_agent(previous_); }
  // Every message box is answered with 1, so no dialog waits for input.
  int message_box(HWND, std::u16string_view, std::u16string_view, UINT) override { return 1; }
  void help_requested(std::u16string_view file, std::u16string_view topic) override {
    heard.push_back(std::u16string(file) + u"#" + std::u16string(topic));
  }
  std::vector<std::u16string> heard;

 private:
  win::UserAgent* previous_;
};

TEST(Help, ACallIsRecordedAndToldToTheAgentAndShowsNothing) {
  HelpAgent agent;
  // The call list outlives a single test, so it is cleared before the count.
  vomra::clear_help_calls();
  EXPECT_EQ(_DoHtmlHelp(HT("drv_tarvo_vk42r63r_en.chm"), HT("html/menu02"), 0), nullptr);
  const std::vector<vomra::HelpCall> calls = vomra::help_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].file, HT("drv_tarvo_vk42r63r_en.chm"));
  EXPECT_EQ(calls[0].topic, HT("html/menu02"));
  EXPECT_EQ(calls[0].data, 0u);
  EXPECT_EQ(agent.heard, std::vector<std::u16string>{u"drv_tarvo_vk42r63r_en.chm#html/menu02"});
  vomra::clear_help_calls();
  EXPECT_TRUE(vomra::help_calls().empty());
}

}  // namespace
