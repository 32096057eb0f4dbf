/*
 * Checks the action CheckValueEdit picks for each typed text under a rule. The action is one of
 * four: wait on an empty text or a lone sign, take a value clamped to the rule's range, cut the
 * text back to its valid start, or clear it. Each case also gives the text expected back in the
 * check.
 */
#include "settings/value_edit_rule.h"

#include <gtest/gtest.h>
#include "platform/release/host_text.h"

namespace lindram::settings {
namespace {

using Action = Value_Edit_Check::Action;

TEST(ValueEditRule, EachTextGivesItsAction) {
  // The first field allows a leading sign: under page, "-1" is cleared. The other two fields give
  // the range a taken value is clamped to. For example, "-100" under ink becomes -50.
  constexpr Value_Edit_Rule ink{true, -50, 50};
  constexpr Value_Edit_Rule feed{true, -70, 70};
  constexpr Value_Edit_Rule page{false, 0, 60};
  constexpr Value_Edit_Rule thick{false, 1, 15};
  const struct {
    const host_char* text;
    Value_Edit_Rule rule;
    Action action;
    std::int32_t value;
    host_string shown;
  } cases[] = {
      {HT(""), ink, Action::wait, 0, HT("")},
      {HT("-"), ink, Action::wait, 0, HT("")},
      {HT("+"), ink, Action::wait, 0, HT("")},
      {HT("-5"), ink, Action::take, -5, HT("")},
      {HT("+5"), ink, Action::take, 5, HT("")},  // the plus sign stays in the edit
      {HT("5x"), feed, Action::cut, 0, HT("5")},
      {HT("-5-"), feed, Action::cut, 0, HT("-5")},
      {HT("x"), feed, Action::clear, 0, HT("")},
      {HT("a"), page, Action::clear, 0, HT("")},
      {HT("-1"), page, Action::clear, 0, HT("")},  // no sign in an unsigned edit
      {HT("99"), page, Action::take, 60, HT("60")},
      {HT("-99"), feed, Action::take, -70, HT("-70")},
      {HT("-100"), ink, Action::take, -50, HT("-50")},
      {HT("0"), thick, Action::take, 1, HT("1")},
      {HT("16"), thick, Action::take, 15, HT("15")},
      {HT("07"), thick, Action::take, 7, HT("")},
      {HT("99999999999999999999"), page, Action::take, 60, HT("60")},
      {HT("-99999999999999999999"), ink, Action::take, -50, HT("-50")},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE takes a std::string, so the host text is copied out through its char_traits
    // length, whatever the width of host_char.
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<host_char>::length(c.text)));
    const Value_Edit_Check check = CheckValueEdit(c.text, c.rule);
    EXPECT_EQ(check.action, c.action);
    // Only the take cases state a value to compare.
    if (c.action == Action::take) {
      EXPECT_EQ(check.value, c.value);
    }
    // The cases expect an empty text whenever the typed text stands as it is. Examples are "+5"
    // and "07", which are taken as typed.
    EXPECT_EQ(check.text, c.shown);
  }
}

}  // namespace
}  // namespace lindram::settings
