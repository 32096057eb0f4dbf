/*
 * Tests the tag scanner. FindTagContent looks for the first opening tag at or after an offset,
 * then for the first closing tag after that opening tag. On success it returns 0 and sets the
 * content bounds; on failure it returns -1 and leaves both outputs as they were. CopyTagContent
 * copies that content and a terminator into a span, but only when both fit. FindTagView gives the
 * content only when the content and a terminator fit a buffer of the given size.
 */
#include "settings/tag_scanner.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lindram::settings {
namespace {

TEST(FindTagContent, FirstOpeningTagAndTheFirstClosingTagAfterIt) {
  struct Case {
    std::string_view name;
    std::string_view text;
    int result;
    std::string_view content;
  };
  const Case cases[] = {
      {"plain pair", "x<a>12</a>y", 0, "12"},
      {"empty content", "<a></a>", 0, ""},
      {"first of two pairs", "<a>1</a><a>2</a>", 0, "1"},
      // The content runs from the first opening tag: a later opening tag is never tried.
      {"unclosed opening tag before a pair", "<a>1<a>2</a>", 0, "1<a>2"},
      {"no closing tag after the first opening", "</a><a>1", -1, ""},
      {"opening tag at the very end", "text<a>", -1, ""},
      {"closing tag only", "</a>", -1, ""},
      {"closing tag inside the opening tag is not content", "<a</a>>", -1, ""},
      {"text ends at its first zero", std::string_view("<a>1\0</a>", 9), -1, ""},
      {"empty text", "", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both bounds start at 99, so the failing cases can show that a miss leaves them unchanged.
    std::size_t begin = 99, end = 99;
    ASSERT_EQ(FindTagContent(c.text, "<a>", "</a>", 0, begin, end), c.result);
    if (c.result == 0) {
      // The bounds are half-open. For "x<a>12</a>y", begin is 4 and end is 6, which gives "12".
      EXPECT_EQ(c.text.substr(begin, end - begin), c.content);
    } else {
      EXPECT_EQ(begin, 99u);
      EXPECT_EQ(end, 99u);
    }
  }
}

TEST(FindTagContent, SearchStartsAtTheGivenOffset) {
  std::size_t begin = 0, end = 0;
  // From offset 1 the opening tag at 0 is passed over, so the match is the second pair. Its
  // opening tag is at 8, and the content begins 3 characters later, at 11.
  ASSERT_EQ(FindTagContent("<a>1</a><a>2</a>", "<a>", "</a>", 1, begin, end), 0);
  EXPECT_EQ(begin, 11u);
  // An offset past the end of the text gives -1.
  EXPECT_EQ(FindTagContent("<a>1</a>", "<a>", "</a>", 50, begin, end), -1);
  // The complete pair before the start does not help an opening tag that is never closed.
  EXPECT_EQ(FindTagContent("<a>1</a><a>2", "<a>", "</a>", 1, begin, end), -1);
}

TEST(CopyTagContent, CopiesWithTerminatorOrLeavesTheDestinationAlone) {
  std::array<char, 5> four_and_zero{};
  four_and_zero.fill('#');
  // "1234" and its terminator exactly fill the 5 characters.
  ASSERT_EQ(CopyTagContent("<a>1234</a>", "<a>", "</a>", 0, four_and_zero), 0);
  EXPECT_STREQ(four_and_zero.data(), "1234");

  // One character more than fits with its terminator is refused, not cut short.
  four_and_zero.fill('#');
  EXPECT_EQ(CopyTagContent("<a>12345</a>", "<a>", "</a>", 0, four_and_zero), -1);
  EXPECT_EQ(std::string(four_and_zero.begin(), four_and_zero.end()), "#####");
  EXPECT_EQ(CopyTagContent("<a>12", "<a>", "</a>", 0, four_and_zero), -1);
  EXPECT_EQ(std::string(four_and_zero.begin(), four_and_zero.end()), "#####");
  // An empty destination has no room even for the terminator of empty content.
  EXPECT_EQ(CopyTagContent("<a></a>", "<a>", "</a>", 0, std::span<char>{}), -1);
}

TEST(FindTagView, RefusesContentThatWouldNotFitTheBuffer) {
  EXPECT_EQ(FindTagView("<a>123</a>", "<a>", "</a>", 4), "123");
  // "1234" needs 5 characters with its terminator, one more than the 4 given.
  EXPECT_FALSE(FindTagView("<a>1234</a>", "<a>", "</a>", 4));
}

}  // namespace
}  // namespace lindram::settings
