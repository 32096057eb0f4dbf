// English media identifiers: each is the display name of its media geometry row with every
// blank replaced by "_", which the tables' tests check.
#include <iterator>

#include "tables/media_identifier_texts.h"
#include "tables/media_source_kind.h"

namespace lindram::tables {
namespace {

constexpr std::u16string_view roll[] = {
    u"A4_Roll_Paper_Portrait",      u"A4_Roll_Paper_Landscape",     u"A3_Roll_Paper_Portrait",
    u"A3_Roll_Paper_Landscape",     u"A2_Roll_Paper_Portrait",      u"A2_Roll_Paper_Landscape",
    u"A1_Roll_Paper_Portrait",      u"A1_Roll_Paper_Landscape",     u"A0_Roll_Paper_Portrait",
    u"ANSI_B_Roll_Paper_Portrait",  u"ANSI_B_Roll_Paper_Landscape", u"ANSI_C_Roll_Paper_Portrait",
    u"ANSI_C_Roll_Paper_Landscape", u"ANSI_D_Roll_Paper_Portrait",  u"ANSI_D_Roll_Paper_Landscape",
    u"ANSI_E_Roll_Paper_Portrait",  u"ANSI_E_Roll_Paper_Landscape", u"ARCH_A_Roll_Paper_Portrait",
    u"ARCH_A_Roll_Paper_Landscape", u"ARCH_B_Roll_Paper_Portrait",  u"ARCH_B_Roll_Paper_Landscape",
    u"ARCH_C_Roll_Paper_Portrait",  u"ARCH_C_Roll_Paper_Landscape", u"ARCH_D_Roll_Paper_Portrait",
    u"ARCH_D_Roll_Paper_Landscape", u"ARCH_E_Roll_Paper_Portrait",
};

constexpr std::u16string_view save_roll[] = {
    u"A4_Save_Roll_Paper",     u"A3_Save_Roll_Paper",     u"A2_Save_Roll_Paper",
    u"A1_Save_Roll_Paper",     u"A0_Save_Roll_Paper",     u"ANSI_B_Save_Roll_Paper",
    u"ANSI_C_Save_Roll_Paper", u"ANSI_D_Save_Roll_Paper", u"ANSI_E_Save_Roll_Paper",
    u"ARCH_A_Save_Roll_Paper", u"ARCH_B_Save_Roll_Paper", u"ARCH_C_Save_Roll_Paper",
    u"ARCH_D_Save_Roll_Paper", u"ARCH_E_Save_Roll_Paper",
};

constexpr std::u16string_view borderless_roll[] = {
    u"A2_Roll_Borderless_Landscape",     u"A1_Roll_Borderless_Portrait",
    u"ANSI_B_Roll_Borderless_Landscape", u"ANSI_C_Roll_Borderless_Portrait",
    u"ANSI_E_Roll_Borderless_Landscape", u"ARCH_C_Roll_Borderless_Landscape",
    u"ARCH_D_Roll_Borderless_Portrait",  u"ARCH_D_Roll_Borderless_Landscape",
    u"ARCH_E_Roll_Borderless_Portrait",
};

constexpr std::u16string_view manual_feed[] = {
    u"A4_Manual_Feed",     u"A3_Manual_Feed",     u"A2_Manual_Feed",     u"A1_Manual_Feed",
    u"A0_Manual_Feed",     u"ANSI_B_Manual_Feed", u"ANSI_C_Manual_Feed", u"ANSI_D_Manual_Feed",
    u"ANSI_E_Manual_Feed", u"ARCH_A_Manual_Feed", u"ARCH_B_Manual_Feed", u"ARCH_C_Manual_Feed",
    u"ARCH_D_Manual_Feed", u"ARCH_E_Manual_Feed",
};

// Indexed by Media_Source_Kind.
constexpr std::span<const std::u16string_view> by_source[media_source_count] = {
    roll, save_roll, borderless_roll, manual_feed};

}  // namespace

std::span<const std::u16string_view> wide_media_identifier_texts(std::int32_t media_source) {
  if (media_source < 0 || media_source >= media_source_count) return {};
  return by_source[media_source];
}

}  // namespace lindram::tables
