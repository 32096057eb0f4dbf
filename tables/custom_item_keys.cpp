/*
 * Defines the key table at compile time and checks there that each per-resolution row's stored
 * keys are its stem plus "_360" and "_720". Lookups scan the table linearly and return the first
 * matching row. Plain rows carry one key; per-resolution rows carry the stem in key and the two
 * stored keys beside it.
 */
#include "tables/custom_item_keys.h"

#include <array>
#include "platform/release/host_text.h"

namespace lindram::tables {
namespace {

// An empty key_360 and key_720 make per_resolution() false for the row.
constexpr Custom_Item_Key plain(host_string_view key, Custom_Item_Kind kind) {
  return {key, kind, {}, {}};
}
// Per-resolution rows are always of kind Long.
constexpr Custom_Item_Key per_resolution(host_string_view stem, host_string_view key_360,
                                         host_string_view key_720) {
  return {stem, Custom_Item_Kind::Long, key_360, key_720};
}

using enum Custom_Item_Kind;

// Twenty plain rows come first, then eleven per-resolution rows; custom_item_keys returns them in
// this order.
constexpr std::array Custom_Item_Key_Table{
    plain(HT("RASTER_RGB_Back_Color"), Long),
    plain(HT("RASTER_ChangeColor"), Boolean),
    plain(HT("RASTER_Draw2Black"), Boolean),
    plain(HT("RASTER_ConvertColor1"), Boolean),
    plain(HT("RASTER_ConvertColor2"), Boolean),
    plain(HT("RASTER_ConvertColor3"), Boolean),
    plain(HT("RASTER_RGB_Compare1_IndexColor"), Long),
    plain(HT("RASTER_RGB_Compare2_IndexColor"), Long),
    plain(HT("RASTER_RGB_Compare3_IndexColor"), Long),
    plain(HT("RASTER_RGB_Swap1_IndexColor"), Long),
    plain(HT("RASTER_RGB_Swap2_IndexColor"), Long),
    plain(HT("RASTER_RGB_Swap3_IndexColor"), Long),
    plain(HT("Device_ID"), Long),
    plain(HT("PaperKindMode_mk_color"), Long),
    plain(HT("PaperKindMode_mk_mono"), Long),
    plain(HT("PaperKindMode_pk_color"), Long),
    plain(HT("PaperKindMode_pk_mono"), Long),
    plain(HT("ColorCorrectMode"), Long),
    plain(HT("CartrigeOpt"), Long),
    plain(HT("Color4Mode"), Long),
    per_resolution(HT("GammaMode"), HT("GammaMode_360"), HT("GammaMode_720")),
    per_resolution(HT("BothSideProcess"), HT("BothSideProcess_360"), HT("BothSideProcess_720")),
    per_resolution(HT("FeedOffset"), HT("FeedOffset_360"), HT("FeedOffset_720")),
    per_resolution(HT("InkDensity"), HT("InkDensity_360"), HT("InkDensity_720")),
    per_resolution(HT("PathDelayTime"), HT("PathDelayTime_360"), HT("PathDelayTime_720")),
    per_resolution(HT("PaperThick"), HT("PaperThick_360"), HT("PaperThick_720")),
    per_resolution(HT("VacuumIndex"), HT("VacuumIndex_360"), HT("VacuumIndex_720")),
    per_resolution(HT("PlatenGapMode"), HT("PlatenGapMode_360"), HT("PlatenGapMode_720")),
    per_resolution(HT("MonoGammaMode"), HT("MonoGammaMode_360"), HT("MonoGammaMode_720")),
    per_resolution(HT("RollTensionMode"), HT("RollTensionMode_360"), HT("RollTensionMode_720")),
    per_resolution(HT("PageDryingTime"), HT("PageDryingTime_360"), HT("PageDryingTime_720")),
};

// The length check rules out a key that merely starts and ends right: "GammaModeX_360" has the
// stem and the suffix, but it has 14 characters against 9 + 4, so it fails.
constexpr bool is_stem_with(host_string_view key, host_string_view stem, host_string_view suffix) {
  return key.size() == stem.size() + suffix.size() && key.starts_with(stem) &&
         key.ends_with(suffix);
}

// The suffixed keys are spelled out so that they can be handed to the host as they stand;
// this keeps them in step with their stems.
constexpr bool suffixes_match() {
  for (const auto& row : Custom_Item_Key_Table) {
    // Plain rows have no suffixed keys to check.
    if (!row.per_resolution()) continue;
    if (!is_stem_with(row.key_360, row.key, HT("_360")) ||
        !is_stem_with(row.key_720, row.key, HT("_720")))
      return false;
  }
  return true;
}
// A suffixed key that drifts from its stem makes this false and stops the build.
static_assert(suffixes_match());

}  // namespace

std::span<const Custom_Item_Key> custom_item_keys() { return Custom_Item_Key_Table; }

// Plain rows compare the whole key, and per-resolution rows compare only their suffixed keys. So
// "GammaMode_720" and "GammaMode_360" both return the GammaMode row.
const Custom_Item_Key* find_custom_item_key(host_string_view stored_key) {
  for (const auto& row : Custom_Item_Key_Table) {
    const bool found = row.per_resolution()
                           ? (stored_key == row.key_360 || stored_key == row.key_720)
                           : stored_key == row.key;
    if (found) return &row;
  }
  return nullptr;
}

// Only per-resolution rows are matched, so a plain key such as "Device_ID" also gives an empty
// view. The returned view points into the table's literal.
host_string_view per_resolution_key(host_string_view stem, Key_Resolution resolution) {
  for (const auto& row : Custom_Item_Key_Table) {
    if (row.per_resolution() && row.key == stem)
      return resolution == Key_Resolution::dpi360 ? row.key_360 : row.key_720;
  }
  return {};
}

}  // namespace lindram::tables
