// One paper record: the eleven per-paper settings as tagged decimal values on one line,
// "<gamma>1</gamma><bothway>1</bothway>...<pagedrying>0</pagedrying>".
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "tables/per_paper_settings.h"

namespace lindram::settings {

using tables::Per_Paper_Settings;

// The value tags of a record in record order, the order of Per_Paper_Settings.
struct Record_Tag {
  std::string_view opening;
  std::string_view closing;
};
extern const std::array<Record_Tag, tables::paper_setting_count> record_tags;

// Reads the eleven values in record order, each searched from the record's start. At the first
// tag that is missing, or whose value is too long or does not fit 32 bits, stops and gives 0:
// the values before it are set, the rest keep theirs. All eleven read: 1.
int ParsePaperRecord(std::string_view record, Per_Paper_Settings& values);

// The canonical record line: the eleven tags in record order, plain decimal values, nothing
// else (no indentation, no line feed).
std::string FormatPaperRecord(const Per_Paper_Settings& values);

// The same line written with a terminating zero into destination; gives its length, or 0 with
// nothing written when the line and its terminator do not fit.
std::size_t FormatPaperRecord(std::span<char> destination, const Per_Paper_Settings& values);

}  // namespace lindram::settings
