// What the print engine is told of each media source, and how much of its paper lies outside
// what is printed.
#pragma once

#include <cstdint>

#include "tables/media_source_kind.h"

namespace lindram::tables {

struct Media_Source_Engine_Entry {
  std::uint32_t flags;              // media flags of the job record
  std::uint32_t flags_with_option;  // the same when the configured media sets its option flag
  std::int32_t kind;                // media kind of the job record
  bool margin;                      // the job record gives the margin
  bool borderless_margin;           // the job record gives the borderless margin
};

// Null for a media source outside 0 to 3.
const Media_Source_Engine_Entry* media_source_engine_entry(std::int32_t media_source);

// The margin, or borderless margin, that the job record gives, in 1/360 inch.
inline constexpr std::int32_t engine_margin = 42;

// How much larger the paper is than its printable area, across and along the paper, in 1/360
// inch; the borderless roll prints beyond its paper's sides. Every media geometry row keeps to
// it, and a size that the user set takes its paper size from it.
struct Paper_Margins {
  std::int32_t across;
  std::int32_t along;
};

// Null for a media source outside 0 to 3.
const Paper_Margins* paper_margins(std::int32_t media_source);

}  // namespace lindram::tables
