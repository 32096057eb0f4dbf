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
  int message_box(HWND, host_string_view, host_string_view, UINT) override { return 1; }
  void help_requested(host_string_view file, host_string_view topic) override {
    heard.push_back(host_string(file) + HT("#") + host_string(topic));
  }
  std::vector<host_string> heard;

 private:
  win::UserAgent* previous_;
};

TEST(Help, ACallIsRecordedAndToldToTheAgentAndShowsNothing) {
  HelpAgent agent;
  vomra::clear_help_calls();
  EXPECT_EQ(_DoHtmlHelp(HT("drv_tarvo_vk42r63r_en.chm"), HT("html/menu02"), 0), nullptr);
  const std::vector<vomra::HelpCall> calls = vomra::help_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].file, HT("drv_tarvo_vk42r63r_en.chm"));
  EXPECT_EQ(calls[0].topic, HT("html/menu02"));
  EXPECT_EQ(calls[0].data, 0u);
  EXPECT_EQ(agent.heard, std::vector<host_string>{HT("drv_tarvo_vk42r63r_en.chm#html/menu02")});
  vomra::clear_help_calls();
  EXPECT_TRUE(vomra::help_calls().empty());
}

}  // namespace
