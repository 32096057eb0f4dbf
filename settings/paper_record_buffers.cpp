/*
 * Keeps 32 fixed-size record buffers in one namespace-scope array and maps a paper, or a mode's
 * paper index with a resolution, to one of them. ExtractAllPaperRecords fills the buffers from a
 * definitions text. LoadPaperRecord parses the chosen buffer into per-paper settings, and
 * StorePaperRecord formats settings back into that same buffer. GetPaperSlot computes a row number
 * of the per-paper defaults and touches no buffer.
 */
#include "settings/paper_record_buffers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "settings/definition_limits.h"
#include "settings/definition_text_reader.h"
#include "settings/tag_scanner.h"

namespace lindram::settings {
namespace {

// The lengths of the colour and monochrome paper lists; together they give the 16 papers of
// paper_record_papers.
constexpr int colour_papers = 10;
constexpr int monochrome_papers = 6;

// Buffer number 2 x (paper - 1) + r, r = 0 at 360 dpi and 1 at 720 dpi.
std::array<std::array<char, paper_record_buffer_size>, 2 * paper_record_papers> paper_records{};

constexpr std::string_view resolution_tag(Record_Resolution resolution) {
  return resolution == Record_Resolution::dpi360 ? "dpi360" : "dpi720";
}

}  // namespace

// A paper out of range gives an empty span, which every caller here reads as no buffer. Example:
// paper 3 at 720 dpi is buffer 2 x 2 + 1 = 5.
std::span<char> PaperRecordBuffer(int paper, Record_Resolution resolution) {
  if (paper < 1 || paper > paper_record_papers) return {};
  const auto number = static_cast<std::size_t>(2 * (paper - 1)) +
                      (resolution == Record_Resolution::dpi360 ? 0u : 1u);
  return paper_records[number];
}

std::span<char> GetPaperRecordBuffer(double resolution, int ink_kind, int paper_index,
                                     int color_mode) {
  // A non-zero ink kind has no records, and the index is checked against the mode's list before
  // PaperNumber sees it.
  if (ink_kind != 0) return {};
  const int papers = color_mode != 0 ? colour_papers : monochrome_papers;
  if (paper_index < 0 || paper_index >= papers) return {};
  const int paper = PaperNumber(0, paper_index, color_mode);
  // Only exactly 360.0 or 720.0 selects a buffer; PaperRecordBuffer still refuses a paper number
  // outside 1 to 16.
  if (resolution == 360.0) return PaperRecordBuffer(paper, Record_Resolution::dpi360);
  if (resolution == 720.0) return PaperRecordBuffer(paper, Record_Resolution::dpi720);
  return {};
}

// Example: colour mode, index 3, 720 dpi and ink kind 0 gives 3 + 20 = 23; monochrome, index 2,
// 360 dpi and ink kind 1 gives 40 + 2 + 6 = 48. Unlike GetPaperRecordBuffer, nothing here checks
// the index or the ink kind.
int GetPaperSlot(int paper_index, double resolution, int ink_kind, int color_mode) {
  // A stored index may be anything: the sum is taken wide and held within int, where every
  // value far from the table still lies outside it.
  const std::int64_t index = paper_index;
  const std::int64_t at_720 = resolution == 720.0 ? 20 : 0;
  const std::int64_t slot = color_mode != 0 ? index + at_720 + (ink_kind != 0 ? 10 : 0)
                                            : 40 + index + at_720 + (ink_kind != 0 ? 6 : 0);
  return static_cast<int>(std::clamp<std::int64_t>(slot, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

int LoadPaperRecord(int paper_index, double resolution, int ink_kind, Per_Paper_Settings& values,
                    int color_mode) {
  const auto buffer = GetPaperRecordBuffer(resolution, ink_kind, paper_index, color_mode);
  if (buffer.empty()) return 0;
  return ParsePaperRecord(TextIn(buffer), values);
}

bool StorePaperRecord(int paper_index, double resolution, int ink_kind,
                      const Per_Paper_Settings& values, int color_mode) {
  const auto buffer = GetPaperRecordBuffer(resolution, ink_kind, paper_index, color_mode);
  if (buffer.empty()) return false;
  std::array<char, record_line_size> line{};
  const std::size_t length = FormatPaperRecord(line, values);
  // Copying length + 1 bytes carries the zero after the text in the zero-filled line, so TextIn
  // stops at this record and ignores any older bytes behind it.
  std::copy_n(line.begin(), length + 1, buffer.begin());
  return true;
}

void ExtractAllPaperRecords(std::string_view text) {
  for (int paper = 1; paper <= paper_record_papers; ++paper) {
    for (const auto resolution : {Record_Resolution::dpi360, Record_Resolution::dpi720}) {
      ExtractPaperRecord(text, PaperTag(paper), resolution_tag(resolution),
                         PaperRecordBuffer(paper, resolution));
    }
  }
}

}  // namespace lindram::settings
