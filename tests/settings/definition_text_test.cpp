/*
 * Checks the definition text format. It covers the canonical layout from
 * MakeDefaultDefinitionText, what CheckDefinitionText accepts (1) or refuses (0), the size limit
 * at each level of tags, extraction of one paper record into a fixed buffer, and rewriting the
 * text from the per-paper record buffers. untidy_default_text lays out the default values freely,
 * so reading it back must give the canonical text. Extraction, storing and rewriting share
 * module-level buffers, so each rewrite test extracts first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "settings/definition_limits.h"
#include "settings/definition_text.h"
#include "settings/definition_text_builder.h"
#include "settings/definition_text_reader.h"
#include "settings/paper_record_buffers.h"
#include "settings/tag_scanner.h"
#include "tables/per_paper_defaults.h"

namespace lindram::settings {
namespace {

// Text after the last newline is dropped, so a text ending in '\n' gives exactly one entry per
// line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(text.substr(from, at - from));
  return lines;
}

// Inserts after the first occurrence of anchor.
std::string inserted(std::string text, std::string_view anchor, std::string_view insertion) {
  const std::size_t at = text.find(anchor);
  EXPECT_NE(at, std::string::npos) << anchor;
  return text.insert(at + anchor.size(), insertion);
}

// Replaces the first occurrence of from that follows the first occurrence of after.
std::string replaced(std::string text, std::string_view from, std::string_view to,
                     std::string_view after = {}) {
  // An empty after gives find 0, so the search starts at the beginning.
  const std::size_t at = text.find(from, text.find(after));
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The default settings written the way a person editing the file might: sections and papers
// in reverse order, value tags reversed, other text and blank lines between tags, and values
// with signs, blanks and leading zeros.
std::string untidy_default_text() {
  std::string text = "note before\n<tarvo>\n\n";
  for (const int dpi : {720, 360}) {
    text += " <dpi" + std::to_string(dpi) + ">\n";
    for (int paper = 16; paper >= 1; --paper) {
      // Papers 1 to 10 are colour with index paper - 1, and papers 11 to 16 monochrome with index
      // paper - 11; paper 12 is monochrome index 1.
      const bool colour = paper <= 10;
      const int index = colour ? paper - 1 : paper - 11;
      const auto& row = *tables::per_paper_defaults(GetPaperSlot(index, dpi, 0, colour ? 1 : 0));
      const std::string tag = PaperTag(paper);
      text += "<" + tag + ">\n\n";
      for (std::size_t i = record_tags.size(); i-- > 0;) {
        // A value 5 at an even index is written " +5", and at an odd index "005".
        const std::string value = (i % 2 == 0 ? " +" : "00") + std::to_string(row[i]);
        text += std::string(record_tags[i].opening) + value + std::string(record_tags[i].closing) +
                " ; ";
      }
      // The \r\n shows carriage returns between tags are tolerated.
      text += "\n</" + tag + ">\r\n";
    }
    text += " </dpi" + std::to_string(dpi) + ">\n";
  }
  return text + "</tarvo>\ntrailing";
}

class AdvancedDefinitions : public testing::Test {
 protected:
  const std::string defaults = MakeDefaultDefinitionText();
};

TEST_F(AdvancedDefinitions, DefaultTextIsTheCanonicalLayout) {
  // 102 lines: the root pair plus two sections of two section tags and 16 papers of three lines, 2
  // + 2 × (2 + 48).
  EXPECT_EQ(defaults.size(), 8771u);
  const auto lines = lines_of(defaults);
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(defaults.back(), '\n');
  EXPECT_EQ(defaults.find_first_of(std::string_view("\r\0", 2)), std::string::npos);
  EXPECT_EQ(lines[0], "<tarvo>");
  EXPECT_EQ(lines[1], "  <dpi360>");
  EXPECT_EQ(lines[2], "    <paper01>");
  EXPECT_EQ(lines[3],
            "      <gamma>1</gamma><bothway>1</bothway><inkdensity>0</inkdensity>"
            "<delaytime>0</delaytime><feedoffset>0</feedoffset><vacuum>0</vacuum>"
            "<rolltension>0</rolltension><paperthick>1</paperthick><gap>0</gap><mono>3</mono>"
            "<pagedrying>0</pagedrying>");
  // Six spaces of indent plus 236 characters for the eleven value tags.
  EXPECT_EQ(lines[3].size(), 6u + 236u);
  EXPECT_EQ(lines[4], "    </paper01>");
  EXPECT_EQ(lines[47], "    <paper16>");
  EXPECT_EQ(lines[50], "  </dpi360>");
  EXPECT_EQ(lines[51], "  <dpi720>");
  EXPECT_EQ(lines[100], "  </dpi720>");
  EXPECT_EQ(lines[101], "</tarvo>");
  // Tracing media (paper02 in colour, paper12 in monochrome) dries 14 s per page.
  for (const std::size_t line : {6u, 36u, 56u, 86u})
    EXPECT_NE(lines[line].find("<pagedrying>14</pagedrying>"), std::string::npos) << line;
  EXPECT_EQ(CheckDefinitionText(defaults), 1);
}

TEST_F(AdvancedDefinitions, WhatTheReaderAcceptsAndRefuses) {
  struct Case {
    std::string_view name;
    std::string text;
    int valid;
  };
  // Order and surrounding text do not matter, and values are not range-checked; sections may even
  // follow an empty root pair. Every root tag, section, paper and value tag must be present, each
  // value must fit 32 bits, and a zero byte ends the text.
  const Case cases[] = {
      {"untidy but complete", untidy_default_text(), 1},
      {"root tags enclose nothing, sections after them",
       "<tarvo></tarvo>\n" + defaults.substr(defaults.find("  <dpi360>")), 1},
      {"values beyond the dialogs' ranges",
       replaced(defaults, "<inkdensity>0<", "<inkdensity>500<"), 1},
      {"no closing root tag", replaced(defaults, "</tarvo>", ""), 0},
      {"no opening root tag", replaced(defaults, "<tarvo>", ""), 0},
      {"one value tag of one paper at 720 dpi missing",
       replaced(defaults, "<mono>3</mono><pagedrying>0</pagedrying>\n    </paper07>",
                "<pagedrying>0</pagedrying>\n    </paper07>", "<dpi720>"),
       0},
      {"one paper missing at 360 dpi", replaced(defaults, "<paper16>", "<paper17>"), 0},
      {"720 dpi section missing", replaced(defaults, "</dpi720>", "</dpi72>"), 0},
      {"value beyond 32 bits", replaced(defaults, "<vacuum>0<", "<vacuum>2147483648<"), 0},
      {"text cut by a zero byte", replaced(defaults, "</dpi360>", std::string(1, '\0')), 0},
      {"empty", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckDefinitionText(c.text), c.valid);
  }
}

// Each limit at the largest size that fits with its terminator and one byte beyond it.
TEST_F(AdvancedDefinitions, SizeLimitsOfTheReader) {
  // 8 and 9 are the lengths of "<dpi360>" and "<paper01>", so these are the inner lengths.
  const std::size_t section = defaults.find("</dpi360>") - (defaults.find("<dpi360>") + 8);
  const std::size_t paper = defaults.find("</paper01>") - (defaults.find("<paper01>") + 9);
  ASSERT_EQ(section, 4357u);
  ASSERT_EQ(paper, 248u);
  struct Case {
    std::string_view name;
    std::size_t limit;
    std::function<std::string(std::size_t spaces)> grow;  // a valid text grown by spaces
    std::size_t size_now;
  };
  const Case cases[] = {
      {"whole text", definition_text_size,
       [&](std::size_t n) { return defaults + std::string(n, ' '); }, defaults.size()},
      {"section", section_check_size,
       [&](std::size_t n) { return inserted(defaults, "<dpi720>", std::string(n, ' ')); }, section},
      {"paper", paper_check_size,
       [&](std::size_t n) { return inserted(defaults, "<paper16>", std::string(n, ' ')); }, paper},
      {"value", value_text_size,
       [&](std::size_t n) { return inserted(defaults, "<gamma>", std::string(n, ' ')); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The largest growth that still fits beside the terminator: for a 248-byte paper and limit L,
    // L - 249 spaces fit and L - 248 do not.
    const std::size_t fits = c.limit - 1 - c.size_now;
    EXPECT_EQ(CheckDefinitionText(c.grow(fits)), 1);
    EXPECT_EQ(CheckDefinitionText(c.grow(fits + 1)), 0);
  }
}

TEST_F(AdvancedDefinitions, ExtractionRefusesAPaperLargerThanItsBuffer) {
  // The '#' fill shows what extraction wrote, and that a refusal writes nothing.
  std::vector<char> buffer(paper_record_buffer_size, '#');
  const std::size_t paper = 248;
  const std::string fits =
      inserted(defaults, "<paper03>", std::string(buffer.size() - 1 - paper, ' '));
  // Returns 0 on success, and -1 for a record too large or a paper not present.
  EXPECT_EQ(ExtractPaperRecord(fits, "paper03", "dpi360", buffer), 0);
  EXPECT_EQ(TextIn(buffer).size(), buffer.size() - 1);

  std::fill(buffer.begin(), buffer.end(), '#');
  // Text after the document does not affect extraction.
  EXPECT_EQ(ExtractPaperRecord(fits + "x", "paper03", "dpi360", buffer), 0);
  const std::string beyond =
      inserted(defaults, "<paper03>", std::string(buffer.size() - paper, ' '));
  std::fill(buffer.begin(), buffer.end(), '#');
  EXPECT_EQ(ExtractPaperRecord(beyond, "paper03", "dpi360", buffer), -1);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == '#'; }));
  EXPECT_EQ(ExtractPaperRecord(defaults, "paper17", "dpi360", buffer), -1);
}

// Reading fills every record buffer and the rewrite formats each one canonically, so the result
// equals the defaults.
TEST_F(AdvancedDefinitions, UntidyTextIsWrittenBackCanonical) {
  const std::string untidy = untidy_default_text();
  ASSERT_EQ(CheckDefinitionText(untidy), 1);
  ExtractAllPaperRecords(untidy);
  EXPECT_EQ(MakeRewrittenDefinitionText(), defaults);
}

TEST_F(AdvancedDefinitions, RewriteTakesEachPaperFromItsOwnBuffer) {
  ExtractAllPaperRecords(defaults);
  const Per_Paper_Settings photo{0, 0, -50, 50, -70, 4, 3, 15, 4, 4, 60};
  ASSERT_TRUE(StorePaperRecord(9, 720.0, 0, photo, 1));  // paper10 at 720 dpi
  const Per_Paper_Settings mono{1, 0, 500, 0, 0, 0, 0, 1, 0, 0, 0};
  ASSERT_TRUE(StorePaperRecord(5, 360.0, 0, mono, 0));  // paper16 at 360 dpi
  const auto lines = lines_of(MakeRewrittenDefinitionText());
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[52 + 9 * 3], "    <paper10>");
  EXPECT_EQ(lines[52 + 9 * 3 + 1], "      " + FormatPaperRecord(photo));
  EXPECT_EQ(lines[2 + 15 * 3], "    <paper16>");
  EXPECT_EQ(lines[2 + 15 * 3 + 1], "      " + FormatPaperRecord(mono));
  // Everything else is untouched.
  auto expected = lines_of(defaults);
  expected[52 + 9 * 3 + 1] = lines[52 + 9 * 3 + 1];
  expected[2 + 15 * 3 + 1] = lines[2 + 15 * 3 + 1];
  EXPECT_EQ(lines, expected);
}

// A buffer holding only a gamma tag is rewritten with that gamma and its own default row for the
// rest, not with the 9s just stored for paper01.
TEST_F(AdvancedDefinitions, RecordThatCannotBeParsedIsWrittenWithItsDefaultsNotAnotherPapers) {
  ExtractAllPaperRecords(defaults);
  ASSERT_TRUE(
      StorePaperRecord(0, 360.0, 0, Per_Paper_Settings{0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 1));
  auto broken = PaperRecordBuffer(2, Record_Resolution::dpi360);
  const std::string_view partial = "<gamma>0</gamma>";
  std::copy(partial.begin(), partial.end(), broken.begin());
  // The zero byte ends the partial text inside the buffer.
  broken[partial.size()] = '\0';
  const auto lines = lines_of(MakeRewrittenDefinitionText());
  Per_Paper_Settings expected = *tables::per_paper_defaults(1);
  expected[0] = 0;
  EXPECT_EQ(lines[5 + 1], "      " + FormatPaperRecord(expected));
}

// A refused text leaves the buffer empty rather than keeping the previous text.
TEST(DefinitionTextBuffer, HoldsTextsBelowItsSizeAndRefusesLarger) {
  const std::string fits(definition_text_size - 1, 'a');
  EXPECT_TRUE(SetDefinitionText(fits));
  EXPECT_EQ(DefinitionText(), fits);
  EXPECT_FALSE(SetDefinitionText(fits + "a"));
  EXPECT_TRUE(DefinitionText().empty());
}

}  // namespace
}  // namespace lindram::settings
