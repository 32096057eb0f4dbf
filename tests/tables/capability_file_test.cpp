// The driver's capability file describes the media of both model classes and the custom items
// to the host, so it is written from the driver's tables: the text below is rendered from them, and
// the committed file must be that text. After a change of the tables, write the file anew with
//   LINDRAM_WRITE_CAPABILITY_FILE=1 build/tests/tables/tables_tests --gtest_filter=CapabilityFile.*
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/release/host_text.h"
#include "tables/custom_item_keys.h"
#include "tables/media_geometry.h"
#include "tables/media_identifiers.h"
#include "tables/per_paper_defaults.h"

namespace lindram::tables {
namespace {

const std::string capability_file_path =
    std::string(LINDRAM_SOURCE_DIR) + "/resources/en/tarvo_vk42r63r.DRC";

const std::string driver_node = R"(\DPIA_directory\TARVO_VK42R63R)";

// The one media description: sizes and bounds in millimetres. Every media size names it.
constexpr const char* media_description = "Millimeters";

constexpr const char* source_captions[media_source_count] = {
    "Roll Paper", "Save Roll Paper", "Borderless Roll Paper", "Manual Feed"};

struct Res_Color_Mem {
  const char* caption;
  int depth;
  int color_system;
  int bits_per_pixel;  // of the page raster, for the memory figure
};
constexpr Res_Color_Mem colour_modes[] = {
    {"Color (RGB)", 4, 1, 32},
    {"Color (256 colors)", 256, 0, 8},
    {"Monochrome (256 grays)", -256, 0, 8},
    {"Monochrome (black and white)", -2, 2, 1},
};
constexpr int resolutions[] = {360, 720};

// Items default to 0 (colour substitution off, the first paper type of every list, sRGB
// colour) except these: a white background and the wide model class.
constexpr std::pair<host_string_view, long> plain_defaults[] = {
    {HT("RASTER_RGB_Back_Color"), 0xFFFFFF},
    {HT("Device_ID"), 2},
};

// Per-resolution items default to the per-paper defaults of the first paper type.
constexpr std::pair<host_string_view, Paper_Setting> per_resolution_columns[] = {
    {HT("GammaMode"), Paper_Setting::gamma},
    {HT("BothSideProcess"), Paper_Setting::bothway},
    {HT("InkDensity"), Paper_Setting::inkdensity},
    {HT("PathDelayTime"), Paper_Setting::delaytime},
    {HT("FeedOffset"), Paper_Setting::feedoffset},
    {HT("VacuumIndex"), Paper_Setting::vacuum},
    {HT("RollTensionMode"), Paper_Setting::rolltension},
    {HT("PaperThick"), Paper_Setting::paperthick},
    {HT("PlatenGapMode"), Paper_Setting::gap},
    {HT("MonoGammaMode"), Paper_Setting::mono},
    {HT("PageDryingTime"), Paper_Setting::pagedrying},
};

long default_of(const Custom_Item_Key& item) {
  if (item.per_resolution()) {
    for (const auto& [stem, column] : per_resolution_columns) {
      if (stem == item.key) return at(*per_paper_defaults(0), column);
    }
    ADD_FAILURE() << "no per-paper setting for a per-resolution item";
    return 0;
  }
  for (const auto& [key, value] : plain_defaults) {
    if (key == item.key) return value;
  }
  return 0;
}

std::string ascii(host_string_view text) {
  std::string out;
  for (host_char c : text) out += static_cast<char>(c);
  return out;
}

std::string millimetres(double in_360ths) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", in_360ths * 25.4 / 360.0);
  return buffer;
}

// Paper and printable area centred on it, in 1/360 inch.
void write_size(std::ostringstream& out, std::int32_t width, std::int32_t length,
                std::int32_t printable_width, std::int32_t printable_length) {
  const double x_min = (width - printable_width) / 2.0;
  const double y_min = (length - printable_length) / 2.0;
  out << "size = " << millimetres(width) << ", " << millimetres(length) << "\n"
      << "printable = " << millimetres(x_min) << ", " << millimetres(x_min + printable_width)
      << ", " << millimetres(y_min) << ", " << millimetres(y_min + printable_length) << "\n";
}

void write_custom(std::ostringstream& out, host_string_view key, const Custom_Item_Key& item) {
  out << "\n[" << driver_node << R"(\custom\)" << ascii(key) << "]\n"
      << "kind = \"" << (item.kind == Custom_Item_Kind::Boolean ? "Boolean" : "Long") << "\"\n"
      << "default = " << default_of(item) << "\n";
}

struct Extent {
  std::int32_t width = 0, length = 0, printable_width = 0, printable_length = 0;
};

// The largest paper and printable sizes of the source's rows.
Extent largest_media(std::int32_t source) {
  Extent extent;
  for (std::int32_t row = 0; row < media_geometry_row_count(Model_Class::wide, source); ++row) {
    const Media_Geometry_Entry& entry = *media_geometry_row(Model_Class::wide, source, row);
    extent.width = std::max(extent.width, entry.width);
    extent.length = std::max(extent.length, entry.length);
    extent.printable_width = std::max(extent.printable_width, entry.printable_width);
    extent.printable_length = std::max(extent.printable_length, entry.printable_length);
  }
  return extent;
}

std::string render_capability_file() {
  std::ostringstream out;
  out << "QVPF 5\n"
      << "; Capability file of the TARVO VK42R63R driver, English. Written from the driver's\n"
      << "; tables by tests/tables/capability_file_test.cpp; do not edit it by hand.\n"
      << "\n[" << driver_node << "]\n"
      << "descriptor = \"TARVO VK42R63R Series|TARVO VK42R63R\"\n"
      << "info = \"TARVO VK42R63R large-format inkjet printers: roll paper, save roll paper, "
         "borderless roll paper and manual feed, 360 or 720 dpi, color or monochrome"
      << "|Two model classes: Device_ID 0 or 1 takes media up to 24 inches wide; Device_ID 2 or 3 "
         "also takes A0, ANSI E and ARCH E media\"\n"
      << "\n[" << driver_node << R"(\media_descriptions\)" << media_description << "]"
      << "\n"
      << "units = 1\n"
      << "default = 1\n";

  for (std::int32_t source = 0; source < media_source_count; ++source) {
    const std::string source_node = driver_node + R"(\media_sources\P)" + std::to_string(source);
    out << "\n[" << source_node << "]\n"
        << "caption = \"" << source_captions[source] << "\"\n";
    // The wide class's rows are every medium of both classes.
    const Media_Identifier_List identifiers = media_identifiers(Model_Class::wide, source);
    for (std::int32_t row = 0; row < media_geometry_row_count(Model_Class::wide, source); ++row) {
      const Media_Geometry_Entry& entry = *media_geometry_row(Model_Class::wide, source, row);
      if (is_user_defined(entry)) continue;
      const std::string caption = ascii(display_name(entry));
      out << "\n[" << source_node << "\\" << ascii(identifiers[static_cast<std::size_t>(row)])
          << "]\n"
          << "caption = \"" << caption << "\"\n"
          << "description = \"" << media_description << "\"\n";
      write_size(out, entry.width, entry.length, entry.printable_width, entry.printable_length);
    }
    // The user may set any size up to the largest the source takes.
    out << "\n[" << source_node << R"(\UserDefined])"
        << "\n"
        << "caption = \"UserDefined\"\n"
        << "description = \"" << media_description << "\"\n";
    const Extent largest = largest_media(source);
    write_size(out, largest.width, largest.length, largest.printable_width,
               largest.printable_length);
    out << "user_defined = 1\n";
  }

  out << "\n; memory: kilobytes of the page raster of the largest printable area at that "
         "resolution\n"
      << "; and depth.\n";
  Extent largest;
  for (std::int32_t source = 0; source < media_source_count; ++source) {
    largest.printable_width =
        std::max(largest.printable_width, largest_media(source).printable_width);
    largest.printable_length =
        std::max(largest.printable_length, largest_media(source).printable_length);
  }
  const double largest_area =
      static_cast<double>(largest.printable_width) * largest.printable_length;
  int index = 0;
  for (int dpi : resolutions) {
    for (const Res_Color_Mem& mode : colour_modes) {
      const double scale = static_cast<double>(dpi) / 360.0;
      const long kilobytes = static_cast<long>(
          (largest_area * scale * scale * mode.bits_per_pixel / 8.0 + 1023.0) / 1024.0);
      out << "\n[" << driver_node << R"(\res_color_mem\)" << index++ << "]\n"
          << "caption = \"" << dpi << " dpi " << mode.caption << "\"\n"
          << "resolution = " << dpi << ", " << dpi << "\n"
          << "depth = " << mode.depth << "\n"
          << "color_system = " << mode.color_system << "\n"
          << "memory = " << kilobytes << "\n";
    }
  }

  for (const Custom_Item_Key& item : custom_item_keys()) {
    if (item.per_resolution()) {
      write_custom(out, item.key_360, item);
      write_custom(out, item.key_720, item);
    } else {
      write_custom(out, item.key, item);
    }
  }
  return out.str();
}

TEST(CapabilityFile, IsWrittenFromTheTables) {
  const std::string expected = render_capability_file();
  if (std::getenv("LINDRAM_WRITE_CAPABILITY_FILE") != nullptr) {
    std::ofstream(capability_file_path, std::ios::binary) << expected;
  }
  std::ifstream file(capability_file_path, std::ios::binary);
  ASSERT_TRUE(file) << capability_file_path;
  const std::string committed((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
  EXPECT_TRUE(committed == expected)
      << capability_file_path << " is not the text the tables give; write it anew with "
      << "LINDRAM_WRITE_CAPABILITY_FILE=1 (see the top of this test)";
}

}  // namespace
}  // namespace lindram::tables
