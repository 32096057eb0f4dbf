/*
 * Keeps one constant row per media source holding both the engine entry and the paper margins, and
 * hands out pointers into it. Both lookups share one bound, so they agree on which sources exist.
 */
#include "tables/media_sources.h"

namespace lindram::tables {
namespace {

struct Media_Source_Row {
  Media_Source_Engine_Entry engine;
  Paper_Margins margins;
};

// In Media_Source_Kind order.
constexpr Media_Source_Row media_source_rows[media_source_count] = {
    {{0x80000000u, 0x80000020u, 530, true, false}, {84, 84}},
    {{0x80000801u, 0x80000821u, 256, false, false}, {84, 0}},
    {{0x80000411u, 0x80000431u, 531, false, true}, {-84, 0}},
    {{0x80000010u, 0x80000010u, 4, true, false}, {84, 240}},
};

// Bounds the source to 0 to 3; the returned pointer refers to static storage and stays valid.
const Media_Source_Row* row_of(std::int32_t media_source) {
  if (media_source < 0 || media_source >= media_source_count) return nullptr;
  return &media_source_rows[media_source];
}

}  // namespace

const Media_Source_Engine_Entry* media_source_engine_entry(std::int32_t media_source) {
  const Media_Source_Row* row = row_of(media_source);
  return row != nullptr ? &row->engine : nullptr;
}

const Paper_Margins* paper_margins(std::int32_t media_source) {
  const Media_Source_Row* row = row_of(media_source);
  return row != nullptr ? &row->margins : nullptr;
}

}  // namespace lindram::tables
