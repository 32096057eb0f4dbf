// Everything that differs between host releases is settled here, from the release and
// language chosen when the build was configured; no other file tests the release.
//
// Two of the values are switches that shape the device's classes, and so are macros:
// LINDRAM_DEVICE_TRANSPARENCY and LINDRAM_PAGE_IMAGE_KX80. A header that needs only these (a
// device header that every device file and device test includes) defines
// LINDRAM_HOST_RELEASE_SWITCHES_ONLY before it includes this file and undefines it after. It then
// depends only on the generated release_switches.h, which changes only when a switch does, and not
// on release_config.h, which changes with every release: the files that include a device header
// rebuild for the two releases whose switches differ, not for every release a build is
// reconfigured to.

#ifndef LINDRAM_HOST_RELEASE_SWITCHES
#define LINDRAM_HOST_RELEASE_SWITCHES

#include "release_switches.h"

// The device's host base class has the three transparency operations from 10.1 on. Virtual
// operations can only be left out by the preprocessor, so this one value is also a macro;
// lindram::release::device_transparency below is the same, and says so at compile time.
#define LINDRAM_DEVICE_TRANSPARENCY LINDRAM_RELEASE_SWITCH_DEVICE_TRANSPARENCY

// Host 8 keeps the page image in the older image engine library (KX80.dll), and the device then
// holds that library's image instead of a Raster_Buffer. A data member can only be left out by the
// preprocessor, so this one value is also a macro; lindram::release::page_image_in_kx80 below is
// the same, and says so at compile time. cmake/Release.cmake links the matching library
// (LINDRAM_PAGE_IMAGE_LIBRARY).
#define LINDRAM_PAGE_IMAGE_KX80 LINDRAM_RELEASE_SWITCH_PAGE_IMAGE_KX80

#endif  // LINDRAM_HOST_RELEASE_SWITCHES

#if !defined(LINDRAM_HOST_RELEASE_SWITCHES_ONLY) && !defined(LINDRAM_HOST_RELEASE_VALUES)
#define LINDRAM_HOST_RELEASE_VALUES

#include <string_view>

#include "platform/release/host_text.h"
#include "release_config.h"

namespace lindram::release {

inline constexpr int generation = LINDRAM_HOST_GENERATION;
inline constexpr int minor = LINDRAM_HOST_MINOR;

// True for this release and every later one.
constexpr bool at_least(int gen, int min) {
  return generation > gen || (generation == gen && minor >= min);
}
constexpr bool is(int gen, int min) { return generation == gen && minor == min; }

// The build's own name (for example tarvo_vk42r63r_en15_32_12) and language code.
inline constexpr const host_char* build_name = LINDRAM_BUILD_NAME;
inline constexpr const host_char* language_code = LINDRAM_LANGUAGE_CODE;

// The naming rule: "tarvo_vk42r63r_", the language code, the release tag of 10.1, 11.0, 11.1
// and 12 (11, 13, 14, 15), "_32" from 9.1 on, then "_" and the generation.
constexpr bool follows_naming_rule(host_string_view name) {
  auto take = [&name](host_string_view part) {
    if (name.substr(0, part.size()) != part) return false;
    name.remove_prefix(part.size());
    return true;
  };
  const host_string_view tag = is(10, 1)   ? HT("11")
                               : is(11, 0) ? HT("13")
                               : is(11, 1) ? HT("14")
                               : is(12, 0) ? HT("15")
                                           : HT("");
  const host_string_view generation_text = generation == 8    ? HT("8")
                                           : generation == 9  ? HT("9")
                                           : generation == 10 ? HT("10")
                                           : generation == 11 ? HT("11")
                                                              : HT("12");
  return take(HT("tarvo_vk42r63r_")) && take(language_code) && take(tag) &&
         (!at_least(9, 1) || take(HT("_32"))) && take(HT("_")) && take(generation_text) &&
         name.empty();
}
static_assert(follows_naming_rule(build_name), "the build name breaks the naming rule");
// The build's own language resource library as the start-up failure message names it.
inline constexpr const host_char* resource_dll_display_name = LINDRAM_RESOURCE_DLL_DISPLAY_NAME;

// Reference counts of host objects change under a critical section in 8 and 9.0,
// through interlocked operations from 9.1 on.
inline constexpr bool locked_reference_counts = !at_least(9, 1);

// From 11 on the language resource library and the capability file are sought in the host's
// language folder beside the driver first; up to 10 both lie beside the driver.
inline constexpr bool files_in_language_folder = at_least(11, 0);

// The driver version reported in the meta capabilities.
inline constexpr const host_char* driver_version =
    (is(10, 0) || is(10, 1) || is(11, 0)) ? HT("1.01") : HT("1.00");

// The advanced definitions working file lies in the user's temporary folder in 12 and
// beside the driver before.
inline constexpr bool working_file_in_temp_folder = generation >= 12;

// HTML help from 9.1 on, WinHelp in 8 and 9.0.
inline constexpr bool html_help = at_least(9, 1);

// The help file's extension: ".chm" with HTML help; WinHelp files are ".HLP" in 8 and in the
// Italian and French 9.0 builds, ".hlp" in the other 9.0 builds.
constexpr const host_char* help_extension() {
  if (html_help) return HT(".chm");
  const host_string_view language = language_code;
  const bool upper_case = generation == 8 || language == HT("it") || language == HT("fr");
  return upper_case ? HT(".HLP") : HT(".hlp");
}
inline constexpr const host_char* help_file_extension = help_extension();

// The device's host base class has the three transparency operations from 10.1 on.
inline constexpr bool device_transparency = at_least(10, 1);
static_assert(device_transparency == static_cast<bool>(LINDRAM_DEVICE_TRANSPARENCY));

// The page image lives in the older image engine library in 8, in the imaging library from 9 on.
inline constexpr bool page_image_in_kx80 = generation == 8;
static_assert(page_image_in_kx80 == static_cast<bool>(LINDRAM_PAGE_IMAGE_KX80));

// Establishing the configuration switches off drawing fat dots as squares from 9 on, and sets
// the renderer window size again from 10 on.
inline constexpr bool fat_dots_off = generation >= 9;
inline constexpr bool window_size_on_establish = generation >= 10;

}  // namespace lindram::release

#endif  // LINDRAM_HOST_RELEASE_VALUES
