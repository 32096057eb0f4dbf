#include "tables/custom_item_keys.h"

#include <array>

namespace lindram::tables {
namespace {

constexpr Custom_Item_Key plain(std::u16string_view key, Custom_Item_Kind kind) {
  return {key, kind, {}, {}};
}
constexpr Custom_Item_Key per_resolution(std::u16string_view stem, std::u16string_view key_360,
                                         std::u16string_view key_720) {
  return {stem, Custom_Item_Kind::Long, key_360, key_720};
}

using enum Custom_Item_Kind;

constexpr std::array Custom_Item_Key_Table{
    plain(u"RASTER_RGB_Back_Color", Long),
    plain(u"RASTER_ChangeColor", Boolean),
    plain(u"RASTER_Draw2Black", Boolean),
    plain(u"RASTER_ConvertColor1", Boolean),
    plain(u"RASTER_ConvertColor2", Boolean),
    plain(u"RASTER_ConvertColor3", Boolean),
    plain(u"RASTER_RGB_Compare1_IndexColor", Long),
    plain(u"RASTER_RGB_Compare2_IndexColor", Long),
    plain(u"RASTER_RGB_Compare3_IndexColor", Long),
    plain(u"RASTER_RGB_Swap1_IndexColor", Long),
    plain(u"RASTER_RGB_Swap2_IndexColor", Long),
    plain(u"RASTER_RGB_Swap3_IndexColor", Long),
    plain(u"Device_ID", Long),
    plain(u"PaperKindMode_mk_color", Long),
    plain(u"PaperKindMode_mk_mono", Long),
    plain(u"PaperKindMode_pk_color", Long),
    plain(u"PaperKindMode_pk_mono", Long),
    plain(u"ColorCorrectMode", Long),
    plain(u"CartrigeOpt", Long),
    plain(u"Color4Mode", Long),
    per_resolution(u"GammaMode", u"GammaMode_360", u"GammaMode_720"),
    per_resolution(u"BothSideProcess", u"BothSideProcess_360", u"BothSideProcess_720"),
    per_resolution(u"FeedOffset", u"FeedOffset_360", u"FeedOffset_720"),
    per_resolution(u"InkDensity", u"InkDensity_360", u"InkDensity_720"),
    per_resolution(u"PathDelayTime", u"PathDelayTime_360", u"PathDelayTime_720"),
    per_resolution(u"PaperThick", u"PaperThick_360", u"PaperThick_720"),
    per_resolution(u"VacuumIndex", u"VacuumIndex_360", u"VacuumIndex_720"),
    per_resolution(u"PlatenGapMode", u"PlatenGapMode_360", u"PlatenGapMode_720"),
    per_resolution(u"MonoGammaMode", u"MonoGammaMode_360", u"MonoGammaMode_720"),
    per_resolution(u"RollTensionMode", u"RollTensionMode_360", u"RollTensionMode_720"),
    per_resolution(u"PageDryingTime", u"PageDryingTime_360", u"PageDryingTime_720"),
};

constexpr bool is_stem_with(std::u16string_view key, std::u16string_view stem,
                            std::u16string_view suffix) {
  return key.size() == stem.size() + suffix.size() && key.starts_with(stem) &&
         key.ends_with(suffix);
}

// The suffixed keys are spelled out so that they can be handed to the host as they stand;
// this keeps them in step with their stems.
constexpr bool suffixes_match() {
  for (const auto& row : Custom_Item_Key_Table) {
    if (!row.per_resolution()) continue;
    if (!is_stem_with(row.key_360, row.key, u"_360") ||
        !is_stem_with(row.key_720, row.key, u"_720"))
      return false;
  }
  return true;
}
static_assert(suffixes_match());

}  // namespace

std::span<const Custom_Item_Key> custom_item_keys() { return Custom_Item_Key_Table; }

const Custom_Item_Key* find_custom_item_key(std::u16string_view stored_key) {
  for (const auto& row : Custom_Item_Key_Table) {
    const bool found = row.per_resolution()
                           ? (stored_key == row.key_360 || stored_key == row.key_720)
                           : stored_key == row.key;
    if (found) return &row;
  }
  return nullptr;
}

std::u16string_view per_resolution_key(std::u16string_view stem, Key_Resolution resolution) {
  for (const auto& row : Custom_Item_Key_Table) {
    if (row.per_resolution() && row.key == stem)
      return resolution == Key_Resolution::dpi360 ? row.key_360 : row.key_720;
  }
  return {};
}

}  // namespace lindram::tables
