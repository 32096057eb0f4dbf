#include "settings/value_edit_rule.h"

#include <gtest/gtest.h>

namespace lindram::settings {
namespace {

using Action = Value_Edit_Check::Action;

TEST(ValueEditRule, EachTextGivesItsAction) {
  constexpr Value_Edit_Rule ink{true, -50, 50};
  constexpr Value_Edit_Rule feed{true, -70, 70};
  constexpr Value_Edit_Rule page{false, 0, 60};
  constexpr Value_Edit_Rule thick{false, 1, 15};
  const struct {
    const char16_t* text;
    Value_Edit_Rule rule;
    Action action;
    std::int32_t value;
    std::u16string shown;
  } cases[] = {
      {u"", ink, Action::wait, 0, u""},
      {u"-", ink, Action::wait, 0, u""},
      {u"+", ink, Action::wait, 0, u""},
      {u"-5", ink, Action::take, -5, u""},
      {u"+5", ink, Action::take, 5, u""},  // the plus sign stays in the edit
      {u"5x", feed, Action::cut, 0, u"5"},
      {u"-5-", feed, Action::cut, 0, u"-5"},
      {u"x", feed, Action::clear, 0, u""},
      {u"a", page, Action::clear, 0, u""},
      {u"-1", page, Action::clear, 0, u""},  // no sign in an unsigned edit
      {u"99", page, Action::take, 60, u"60"},
      {u"-99", feed, Action::take, -70, u"-70"},
      {u"-100", ink, Action::take, -50, u"-50"},
      {u"0", thick, Action::take, 1, u"1"},
      {u"16", thick, Action::take, 15, u"15"},
      {u"07", thick, Action::take, 7, u""},
      {u"99999999999999999999", page, Action::take, 60, u"60"},
      {u"-99999999999999999999", ink, Action::take, -50, u"-50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    const Value_Edit_Check check = CheckValueEdit(c.text, c.rule);
    EXPECT_EQ(check.action, c.action);
    if (c.action == Action::take) {
      EXPECT_EQ(check.value, c.value);
    }
    EXPECT_EQ(check.text, c.shown);
  }
}

}  // namespace
}  // namespace lindram::settings
