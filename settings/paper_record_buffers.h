// The 32 paper records held while the custom properties dialog works on them: papers 01 to 16
// of the advanced definitions file at 360 and 720 dpi. Papers 01 to 10 are the colour mk paper
// rows 0 to 9, papers 11 to 16 the monochrome mk rows 0 to 5; the pk ink set and other
// resolutions have no records. One set per process, used by one dialog at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "settings/paper_record.h"

namespace lindram::settings {

inline constexpr int paper_record_papers = 16;

enum class Record_Resolution : std::uint8_t { dpi360, dpi720 };

// The buffer of paper 1 to 16 at a resolution; empty for any other paper.
std::span<char> PaperRecordBuffer(int paper, Record_Resolution resolution);

// The buffer of a paper index of the mode's list at the configured x resolution; empty for the
// pk set (ink kind non-zero), an index outside the list, or a resolution other than exactly
// 360.0 or 720.0.
std::span<char> GetPaperRecordBuffer(double resolution, int ink_kind, int paper_index,
                                     int color_mode);

// The row of the per-paper defaults for a paper index. Exactly 720.0 is 720 dpi; every other
// resolution takes the 360 dpi rows. Any index gives a slot without overflow: one far outside
// the lists gives a slot outside the table (held at the ends of int).
int GetPaperSlot(int paper_index, double resolution, int ink_kind, int color_mode);

// ParsePaperRecord on the selected buffer; without a buffer 0, values untouched.
int LoadPaperRecord(int paper_index, double resolution, int ink_kind, Per_Paper_Settings& values,
                    int color_mode);

// Formats the values as a record into the selected buffer; false when there is none.
bool StorePaperRecord(int paper_index, double resolution, int ink_kind,
                      const Per_Paper_Settings& values, int color_mode);

// Fills all 32 buffers from a text that has passed CheckDefinitionText (or the default text),
// paper 1 to 16, each at "dpi360" then "dpi720". A record the text lacks leaves its buffer as
// it was.
void ExtractAllPaperRecords(std::string_view text);

}  // namespace lindram::settings
