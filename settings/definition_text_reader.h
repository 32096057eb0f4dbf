// Validating an advanced definitions text and taking paper records out of it. The reader
// accepts more than the driver writes: tags are found by searching, so whitespace, other text
// and the order of papers, sections and value tags do not matter.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "settings/paper_record.h"

namespace lindram::settings {

// "paper01" to "paper16"; the number has at least two digits.
std::string PaperTag(int paper);

// The paper number of a paper index of the paper list of the ink kind (0 mk, else pk) and
// colour mode (non-zero: colour).
int PaperNumber(int ink_kind, int paper_index, int color_mode);

// 1 when the section holds the paper's content, within the validation size, with all eleven
// value tags readable; their values go to values in record order. 0 otherwise.
int CheckPaperTags(std::string_view section, int ink_kind, int paper_index,
                   Per_Paper_Settings& values, int color_mode);

// 1 when the text holds the root tags and, in each of the "dpi360" and "dpi720" sections (the
// first of each in the whole text, also outside the root tags), the records of papers 01 to
// 16; 0 otherwise, also for a text or part beyond its size limit.
int CheckDefinitionText(std::string_view text);

// Copies the content of the paper tag ("paper01") inside the section of the resolution tag
// ("dpi360") into destination, zero-terminated. Gives 0, or -1 when the section or paper is
// missing or too large, leaving destination untouched.
int ExtractPaperRecord(std::string_view text, std::string_view paper_tag,
                       std::string_view resolution_tag, std::span<char> destination);

}  // namespace lindram::settings
