// English media identifiers: each is the display name of its media geometry row with every
// blank replaced by "_", which the tables' tests check.
#include <iterator>

#include "platform/release/host_text.h"
#include "tables/media_identifier_texts.h"
#include "tables/media_source_kind.h"

namespace lindram::tables {
namespace {

// 26 names, in the order of the roll media rows. Most sizes come in portrait then landscape; A0
// and ARCH_E have portrait only. Reordering a name moves it onto another row's geometry.
constexpr host_string_view roll[] = {
    HT("A4_Roll_Paper_Portrait"),      HT("A4_Roll_Paper_Landscape"),
    HT("A3_Roll_Paper_Portrait"),      HT("A3_Roll_Paper_Landscape"),
    HT("A2_Roll_Paper_Portrait"),      HT("A2_Roll_Paper_Landscape"),
    HT("A1_Roll_Paper_Portrait"),      HT("A1_Roll_Paper_Landscape"),
    HT("A0_Roll_Paper_Portrait"),      HT("ANSI_B_Roll_Paper_Portrait"),
    HT("ANSI_B_Roll_Paper_Landscape"), HT("ANSI_C_Roll_Paper_Portrait"),
    HT("ANSI_C_Roll_Paper_Landscape"), HT("ANSI_D_Roll_Paper_Portrait"),
    HT("ANSI_D_Roll_Paper_Landscape"), HT("ANSI_E_Roll_Paper_Portrait"),
    HT("ANSI_E_Roll_Paper_Landscape"), HT("ARCH_A_Roll_Paper_Portrait"),
    HT("ARCH_A_Roll_Paper_Landscape"), HT("ARCH_B_Roll_Paper_Portrait"),
    HT("ARCH_B_Roll_Paper_Landscape"), HT("ARCH_C_Roll_Paper_Portrait"),
    HT("ARCH_C_Roll_Paper_Landscape"), HT("ARCH_D_Roll_Paper_Portrait"),
    HT("ARCH_D_Roll_Paper_Landscape"), HT("ARCH_E_Roll_Paper_Portrait"),
};

// 14 names, one per size, with no orientation.
constexpr host_string_view save_roll[] = {
    HT("A4_Save_Roll_Paper"),     HT("A3_Save_Roll_Paper"),     HT("A2_Save_Roll_Paper"),
    HT("A1_Save_Roll_Paper"),     HT("A0_Save_Roll_Paper"),     HT("ANSI_B_Save_Roll_Paper"),
    HT("ANSI_C_Save_Roll_Paper"), HT("ANSI_D_Save_Roll_Paper"), HT("ANSI_E_Save_Roll_Paper"),
    HT("ARCH_A_Save_Roll_Paper"), HT("ARCH_B_Save_Roll_Paper"), HT("ARCH_C_Save_Roll_Paper"),
    HT("ARCH_D_Save_Roll_Paper"), HT("ARCH_E_Save_Roll_Paper"),
};

// Only 9 sizes and orientations exist for borderless roll media. Entries are matched by position,
// not by size.
constexpr host_string_view borderless_roll[] = {
    HT("A2_Roll_Borderless_Landscape"),     HT("A1_Roll_Borderless_Portrait"),
    HT("ANSI_B_Roll_Borderless_Landscape"), HT("ANSI_C_Roll_Borderless_Portrait"),
    HT("ANSI_E_Roll_Borderless_Landscape"), HT("ARCH_C_Roll_Borderless_Landscape"),
    HT("ARCH_D_Roll_Borderless_Portrait"),  HT("ARCH_D_Roll_Borderless_Landscape"),
    HT("ARCH_E_Roll_Borderless_Portrait"),
};

// 14 names in the same size order as save_roll.
constexpr host_string_view manual_feed[] = {
    HT("A4_Manual_Feed"),     HT("A3_Manual_Feed"),     HT("A2_Manual_Feed"),
    HT("A1_Manual_Feed"),     HT("A0_Manual_Feed"),     HT("ANSI_B_Manual_Feed"),
    HT("ANSI_C_Manual_Feed"), HT("ANSI_D_Manual_Feed"), HT("ANSI_E_Manual_Feed"),
    HT("ARCH_A_Manual_Feed"), HT("ARCH_B_Manual_Feed"), HT("ARCH_C_Manual_Feed"),
    HT("ARCH_D_Manual_Feed"), HT("ARCH_E_Manual_Feed"),
};

// Indexed by Media_Source_Kind.
constexpr std::span<const host_string_view> by_source[media_source_count] = {
    roll, save_roll, borderless_roll, manual_feed};

}  // namespace

// Returns the identifiers of one media source kind, indexed as by_source is.
std::span<const host_string_view> wide_media_identifier_texts(std::int32_t media_source) {
  // An out-of-range source, such as -1, gives an empty span instead of reading outside by_source.
  if (media_source < 0 || media_source >= media_source_count) return {};
  // For example, source 2 gives the 9 borderless names.
  return by_source[media_source];
}

}  // namespace lindram::tables
