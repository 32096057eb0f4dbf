/*
 * Checks parse_configure_command one line at a time. A blank or remark line gives no command, each
 * keyword gives its kind and fields, and a bad line throws Command_Error whose text must match
 * exactly. The last test covers the zero byte, the line-length bound and the way printable_line
 * escapes bytes.
 */
#include "host/configure_command.h"

#include <gtest/gtest.h>
#include "platform/release/host_text.h"

namespace lindram::host {
namespace {

using Kind = Configure_Command::Kind;

TEST(ConfigureCommand, ReadsEachCommand) {
  EXPECT_FALSE(parse_configure_command(""));
  EXPECT_FALSE(parse_configure_command("  # a remark"));
  // Spaces around the words and a trailing carriage return are passed over.
  const auto click = parse_configure_command(" click  1001\r");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->kind, Kind::click);
  EXPECT_EQ(click->control, 1001);
  const auto by_index = parse_configure_command("choose 1002 3");
  EXPECT_EQ(by_index->index, 3);
  const auto by_text = parse_configure_command(R"(choose 1004 "Red \"x\" \\")");
  EXPECT_FALSE(by_text->index);
  EXPECT_EQ(by_text->text, u"Red \"x\" \\");
  const auto type = parse_configure_command(R"(type 1036 "")");
  EXPECT_EQ(type->kind, Kind::type);
  EXPECT_EQ(type->text, u"");
  const auto slide = parse_configure_command("slide 1039 -20");
  EXPECT_EQ(slide->position, -20);
  const auto key = parse_configure_command("key pageup 1040");
  EXPECT_EQ(key->key, Configure_Command::Key::page_up);
  EXPECT_EQ(key->control, 1040);
  // A key command without a control gives control 0.
  EXPECT_EQ(parse_configure_command("key escape")->control, 0);
  EXPECT_EQ(parse_configure_command("close")->kind, Kind::close);
  EXPECT_EQ(parse_configure_command("show")->kind, Kind::show);
  // Each doubled backslash of the script stands for one backslash in the text.
  const auto file = parse_configure_command(R"(file "C:\\out\\a.px_")");
  EXPECT_EQ(file->kind, Kind::file);
  EXPECT_EQ(file->text, u"C:\\out\\a.px_");
  const auto colour = parse_configure_command("colour -1");
  EXPECT_EQ(colour->kind, Kind::colour);
  EXPECT_EQ(colour->index, -1);
  EXPECT_EQ(parse_configure_command("reopen")->kind, Kind::reopen);
}

TEST(ConfigureCommand, SaysWhatIsWrong) {
  // Columns count bytes from 1: in `type 1036 "a` followed by \x01, the control byte is the 13th.
  // A two-byte UTF-8 control is shown as both of its bytes, at the column of the first. A second
  // carriage return is refused, although one at the end of the line is not.
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"press 1",
       "unknown command \"press\" (click, choose, type, slide, key, close, show, file, colour, "
       "reopen)"},
      {"file C:\\x", "a text must be in quotes"},
      {"colour", "the colour index must be a whole number"},
      {"reopen now", "unexpected text after the command"},
      {"click", "the control must be a whole number"},
      {"click 10x", "the control must be a whole number, not \"10x\""},
      {"click 1 2", "unexpected text after the command"},
      {"choose 1002", "the entry must be a whole number"},
      {"type 1036 5", "a text must be in quotes"},
      {"type 1036 \"5", "the text has no closing quote"},
      {"type 1036 \"\\n\"", "in a text only \\\" and \\\\ are escapes"},
      {"type 1036 \"\xC3\x28\"", "the text is not valid UTF-8"},
      {"key space",
       "unknown key \"space\" (enter, escape, f1, left, right, up, down, pageup, "
       "pagedown, home, end)"},
      {"slide 1039 99999999999", "the position must be a whole number, not \"99999999999\""},
      {"type 1036 \"a\x01\"",
       "control character \\x01 at column 13 (only tabs may stand between words)"},
      {"type 1036 \"\xC2\x9B\"",
       "control character \\xC2\\x9B at column 12 (only tabs may stand between words)"},
      {"click 1\x7F", "control character \\x7F at column 8 (only tabs may stand between words)"},
      {"click 1\r\r", "control character \\x0D at column 8 (only tabs may stand between words)"},
  };
  // A line that parses without throwing fails its case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      parse_configure_command(c.line);
      ADD_FAILURE() << "accepted";
    } catch (const Command_Error& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(ConfigureCommand, RefusesAZeroByteAndOverLongLines) {
  // The explicit length of 15 keeps the zero byte and the closing quote inside the view.
  EXPECT_THROW(parse_configure_command(std::string_view("type 1036 \"a\0b\"", 15)), Command_Error);
  // A line of exactly max_command_line_bytes spaces is a blank line, and one byte more throws.
  EXPECT_THROW(parse_configure_command(std::string(max_command_line_bytes + 1, ' ')),
               Command_Error);
  EXPECT_FALSE(parse_configure_command(std::string(max_command_line_bytes, ' ')));
  // The zero byte, the two-byte control and the stray byte are escaped. The tab and the valid
  // two-byte character stay as they are.
  EXPECT_EQ(printable_line(std::string_view("a\0\tb\xC2\x80\xC3\xA9\xFF", 9)),
            "a\\x00\tb\\xC2\\x80\xC3\xA9\\xFF");
}

}  // namespace
}  // namespace lindram::host
