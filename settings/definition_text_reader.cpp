/*
 * Validates a definitions text by searching for the root tags, each resolution section and each of
 * its sixteen paper records, and requires every record to parse. Results are combined with bitwise
 * AND, so every part is still checked after one has failed. ExtractPaperRecord uses the same
 * section and paper search, with the larger extraction size limit.
 */
#include "settings/definition_text_reader.h"

#include <optional>

#include "settings/definition_limits.h"
#include "settings/tag_scanner.h"

namespace lindram::settings {
namespace {

std::string opening(std::string_view name) { return "<" + std::string(name) + ">"; }
std::string closing(std::string_view name) { return "</" + std::string(name) + ">"; }

int check_section(std::string_view text, std::string_view resolution_tag) {
  const auto section =
      FindTagView(text, opening(resolution_tag), closing(resolution_tag), section_check_size);
  if (!section) return 0;
  int valid = 1;
  Per_Paper_Settings values{};
  // Colour papers are indices 0 to 9 and monochrome papers indices 0 to 5; with ink kind 0,
  // PaperNumber turns them into papers 1 to 10 and 11 to 16.
  for (int index = 0; index < 10; ++index) valid &= CheckPaperTags(*section, 0, index, values, 1);
  for (int index = 0; index < 6; ++index) valid &= CheckPaperTags(*section, 0, index, values, 0);
  return valid;
}

}  // namespace

std::string PaperTag(int paper) {
  // Paper 7 gives "paper07", paper 12 gives "paper12".
  return (paper >= 0 && paper < 10 ? "paper0" : "paper") + std::to_string(paper);
}

int PaperNumber(int ink_kind, int paper_index, int color_mode) {
  if (color_mode != 0) return paper_index + (ink_kind == 0 ? 1 : 11);
  // mk colour index 0 is paper 1, mk monochrome and pk colour index 0 are both paper 11, and pk
  // monochrome index 0 is paper 17.
  return paper_index + (ink_kind == 0 ? 11 : 17);
}

int CheckPaperTags(std::string_view section, int ink_kind, int paper_index,
                   Per_Paper_Settings& values, int color_mode) {
  const std::string tag = PaperTag(PaperNumber(ink_kind, paper_index, color_mode));
  const auto content = FindTagView(section, opening(tag), closing(tag), paper_check_size);
  if (!content) return 0;
  return ParsePaperRecord(*content, values);
}

int CheckDefinitionText(std::string_view text) {
  // Only the part before the first zero byte is validated.
  text = TextIn(text);
  if (text.size() >= definition_text_size) return 0;
  std::size_t begin = 0, end = 0;
  int valid = FindTagContent(text, "<tarvo>", "</tarvo>", 0, begin, end) == 0 ? 1 : 0;
  valid &= check_section(text, "dpi360");
  valid &= check_section(text, "dpi720");
  return valid;
}

int ExtractPaperRecord(std::string_view text, std::string_view paper_tag,
                       std::string_view resolution_tag, std::span<char> destination) {
  const auto section =
      FindTagView(text, opening(resolution_tag), closing(resolution_tag), section_extract_size);
  if (!section) return -1;
  return CopyTagContent(*section, opening(paper_tag), closing(paper_tag), 0, destination);
}

}  // namespace lindram::settings
