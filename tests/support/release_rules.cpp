/*
 * Holds the expected rules of each host release in a fixed table and returns the row whose release
 * equals LINDRAM_RELEASE_UNDER_TEST. When no row matches it aborts, so no test runs against
 * another release's rules. resource_library_display_name builds the resource library's name from
 * the chosen build name.
 */
#include "tests/support/release_rules.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/release/host_text.h"
#include "release_under_test.h"

namespace lindram::test {
namespace {

constexpr host_string_view kHlp = HT("drv_tarvo_vk42r63r_en.hlp");
// Release 8 names its WinHelp file with an upper-case extension.
constexpr host_string_view kHlpUpper = HT("drv_tarvo_vk42r63r_en.HLP");
constexpr host_string_view kChm = HT("drv_tarvo_vk42r63r_en.chm");
constexpr host_string_view kAbout = HT("About the VRD driver");
constexpr host_string_view kMenu = HT("html/menu01");
constexpr std::string_view kQx = "QxImaging.dll";
constexpr std::string_view kKx80 = "KX80.dll";

// release, generation, build name, language folder, version, HTML help, help file, hints topic,
// transparency, fat dots off, window size, working file in temp, locked counts, code page texts,
// page image library
constexpr std::array<ReleaseRules, 8> kRules{{
    {"8", "8", HT("tarvo_vk42r63r_en_8"), false, HT("1.00"), false, kHlpUpper, kAbout, false, false,
     false, false, true, true, kKx80},
    {"9.0", "9", HT("tarvo_vk42r63r_en_9"), false, HT("1.00"), false, kHlp, kAbout, false, true,
     false, false, true, false, kQx},
    {"9.1", "9", HT("tarvo_vk42r63r_en_32_9"), false, HT("1.00"), true, kChm, kMenu, false, true,
     false, false, false, false, kQx},
    {"10.0", "10", HT("tarvo_vk42r63r_en_32_10"), false, HT("1.01"), true, kChm, kMenu, false, true,
     true, false, false, false, kQx},
    {"10.1", "10", HT("tarvo_vk42r63r_en11_32_10"), false, HT("1.01"), true, kChm, kMenu, true,
     true, true, false, false, false, kQx},
    {"11.0", "11", HT("tarvo_vk42r63r_en13_32_11"), true, HT("1.01"), true, kChm, kMenu, true, true,
     true, false, false, false, kQx},
    {"11.1", "11", HT("tarvo_vk42r63r_en14_32_11"), true, HT("1.00"), true, kChm, kMenu, true, true,
     true, false, false, false, kQx},
    {"12", "12", HT("tarvo_vk42r63r_en15_32_12"), true, HT("1.00"), true, kChm, kMenu, true, true,
     true, true, false, false, kQx},
}};

}  // namespace

// A linear search, where the first row with the same release name wins.
const ReleaseRules& release_rules() {
  for (const ReleaseRules& rules : kRules) {
    if (rules.release == LINDRAM_RELEASE_UNDER_TEST) return rules;
  }
  std::fprintf(stderr, "the tests know no rules for release %s\n", LINDRAM_RELEASE_UNDER_TEST);
  // There is no row to return a reference to, so the whole test program stops.
  std::abort();
}

host_string resource_library_display_name() {
  host_string name(release_rules().build_name);
  // The first 15 characters are the prefix that every build name shares, and they are upper-cased.
  // For example, tarvo_vk42r63r_en_9 becomes TARVO_VK42R63R_en_9Res.dll.
  name.replace(0, 15, HT("TARVO_VK42R63R_"));
  return name + HT("Res.dll");
}

}  // namespace lindram::test
