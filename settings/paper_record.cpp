/*
 * Reads and writes a paper record line through record_tags, whose order matches the index order of
 * Per_Paper_Settings, so value i always sits between tag pair i. Parsing finds each tag pair with
 * FindTagView and converts the text between them with ReadDecimalValue; formatting writes each
 * value with std::to_chars between its tags.
 */
#include "settings/paper_record.h"

#include <algorithm>
#include <charconv>

#include "settings/decimal_value.h"
#include "settings/definition_limits.h"
#include "settings/tag_scanner.h"

namespace lindram::settings {

constexpr std::array<Record_Tag, tables::paper_setting_count> record_tags{{
    {"<gamma>", "</gamma>"},
    {"<bothway>", "</bothway>"},
    {"<inkdensity>", "</inkdensity>"},
    {"<delaytime>", "</delaytime>"},
    {"<feedoffset>", "</feedoffset>"},
    {"<vacuum>", "</vacuum>"},
    {"<rolltension>", "</rolltension>"},
    {"<paperthick>", "</paperthick>"},
    {"<gap>", "</gap>"},
    {"<mono>", "</mono>"},
    {"<pagedrying>", "</pagedrying>"},
}};

// Bounds a formatted line at 11 characters per value, enough for any 32-bit decimal such as
// -2147483648; the static_assert keeps this bound under record_line_size.
constexpr std::size_t longest_record_line() {
  std::size_t length = 0;
  for (const auto& tag : record_tags) length += tag.opening.size() + tag.closing.size() + 11;
  return length;
}
static_assert(longest_record_line() < record_line_size);

int ParsePaperRecord(std::string_view record, Per_Paper_Settings& values) {
  for (std::size_t i = 0; i < record_tags.size(); ++i) {
    const auto text =
        FindTagView(record, record_tags[i].opening, record_tags[i].closing, value_text_size);
    if (!text) return 0;
    const auto value = ReadDecimalValue(*text);
    if (!value) return 0;
    values[i] = *value;
  }
  return 1;
}

std::string FormatPaperRecord(const Per_Paper_Settings& values) {
  std::string line;
  for (std::size_t i = 0; i < record_tags.size(); ++i) {
    // 16 characters hold any 32-bit decimal value.
    std::array<char, 16> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), values[i]);
    line += record_tags[i].opening;
    line.append(digits.data(), end);
    line += record_tags[i].closing;
  }
  return line;
}

std::size_t FormatPaperRecord(std::span<char> destination, const Per_Paper_Settings& values) {
  const std::string line = FormatPaperRecord(values);
  // The >= leaves room for the terminator: a 10-character line needs 11 bytes.
  if (line.size() >= destination.size()) return 0;
  std::copy(line.begin(), line.end(), destination.begin());
  destination[line.size()] = '\0';
  return line.size();
}

}  // namespace lindram::settings
