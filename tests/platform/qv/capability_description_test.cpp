/*
 * Checks the capability reader against the shared sample file. The text is parsed into a property
 * tree, and that tree is read into either a description or an error that names a line. One test
 * reads every section of the sample. Another rebuilds the sample with one line replaced or dropped
 * and expects the error on a given line. The last checks that a driver node under DPIA_directory
 * is required while every section is optional.
 */
#include "platform/qv/capability_description.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/qv/property_file_parser.h"
#include "platform/release/host_text.h"
#include "tests/platform/qv/capability_sample.h"
#include "tests/platform/qv/tree_dump.h"

namespace {

using qv_test::capability_sample;
using qv_test::utf8;

// Parses first and reads the tree only on success. A parse failure is recorded as a non-fatal test
// failure and a default-constructed error is returned, so the caller's own checks still run.
std::variant<qv::Capability_Description, qv::Capability_Error> read(const std::string& text) {
  auto parsed = qv::parse_property_file(text);
  if (auto* error = std::get_if<qv::Parse_Error>(&parsed)) {
    ADD_FAILURE() << "parse error line " << error->line << ": " << utf8(error->what);
    return qv::Capability_Error{};
  }
  return qv::read_capability_description(std::get<qv::Property_Tree>(parsed));
}

TEST(CapabilityDescription, ReadsEverySection) {
  const auto result = read(capability_sample);
  ASSERT_TRUE(std::holds_alternative<qv::Capability_Description>(result))
      << utf8(std::get<qv::Capability_Error>(result).what);
  const auto& caps = std::get<qv::Capability_Description>(result);
  EXPECT_EQ(caps.driver_node, HT("TARVO_VK42R63R"));

  ASSERT_EQ(caps.media_descriptions.size(), 2u);
  // The Roll description has units = 1 and default = 1, giving millimetres and default. Sheet has
  // units = 0 and no default, so both of its flags are false.
  EXPECT_TRUE(caps.media_descriptions[0].millimetres && caps.media_descriptions[0].is_default);
  EXPECT_FALSE(caps.media_descriptions[1].millimetres || caps.media_descriptions[1].is_default);

  ASSERT_EQ(caps.media_sources.size(), 2u);
  const auto& roll = caps.media_sources[0];
  EXPECT_EQ(roll.caption, HT("Roll Paper"));
  ASSERT_EQ(roll.sizes.size(), 2u);
  const auto& a4 = roll.sizes[0];
  EXPECT_EQ(a4.name, HT("A4"));
  EXPECT_EQ(a4.description, HT("Roll"));
  EXPECT_EQ(a4.width, 210.0);
  EXPECT_EQ(a4.length, 297.0);
  // printable is read as x_min, x_max, y_min, y_max. The sample's 3.0, 207.0, 5.5, 291.5 give
  // y_min 5.5 and y_max 291.5, and the Letter size's 0.12, 8.38, 0.12, 10.5 put 8.38 in x_max
  // below.
  EXPECT_EQ(a4.y_min, 5.5);
  EXPECT_EQ(a4.y_max, 291.5);
  EXPECT_FALSE(a4.user_defined);
  EXPECT_TRUE(roll.sizes[1].user_defined);
  EXPECT_EQ(caps.media_sources[1].sizes[0].x_max, 8.38);

  ASSERT_EQ(caps.res_color_mem.size(), 2u);
  EXPECT_EQ(caps.res_color_mem[1].x_dpi, 720.0);
  // A depth of -2 is accepted as written, unlike 8 or 256.5 in the bad cases.
  EXPECT_EQ(caps.res_color_mem[1].depth, -2);
  EXPECT_EQ(caps.res_color_mem[1].color_system, 2);
  EXPECT_EQ(caps.res_color_mem[1].memory_kilobytes, 131072);

  ASSERT_EQ(caps.custom.size(), 2u);
  EXPECT_EQ(caps.custom[0].key, HT("Device_ID"));
  // kind = "Long" with default = 2 gives a long value of 2, and kind = "Boolean" with default = 1
  // gives a boolean stored as 1.
  EXPECT_EQ(caps.custom[0].kind, qv::Custom_Entry::Kind::long_value);
  EXPECT_EQ(caps.custom[0].value, 2);
  EXPECT_EQ(caps.custom[1].kind, qv::Custom_Entry::Kind::boolean);
  EXPECT_EQ(caps.custom[1].value, 1);
}

// Each case replaces one line of the sample (1-based; an empty text drops it).
struct Bad_Case {
  const char* name;
  std::size_t replaced_line;
  std::string text;
  // For a dropped property this is the line of the header of the node that lacked it, not the
  // dropped line.
  std::size_t error_line;
};

const Bad_Case bad_cases[] = {
    {"units missing", 6, "", 5},
    {"units out of range", 6, "units = 2", 6},
    {"units as text", 6, "units = \"1\"", 6},
    {"source caption missing", 11, "", 10},
    {"caption is a number", 13, "caption = 4", 13},
    {"caption of two texts", 13, "caption = \"a\", \"b\"", 13},
    {"unknown description", 14, "description = \"Film\"", 14},
    {"size of one number", 15, "size = 210.0", 15},
    {"size not positive", 15, "size = 0, 297", 15},
    {"size beyond a float", 15, "size = 210, 1" + std::string(39, '0'), 15},
    {"printable of three numbers", 16, "printable = 1, 2, 3", 16},
    {"printable bounds crossed", 16, "printable = 207.0, 3.0, 5.5, 291.5", 16},
    {"printable missing", 16, "", 12},
    {"user_defined not 0 or 1", 22, "user_defined = 2", 22},
    {"resolution missing", 32, "", 30},
    {"resolution zero", 32, "resolution = 0, 360", 32},
    {"depth unknown", 33, "depth = 8", 33},
    {"depth fractional", 33, "depth = 256.5", 33},
    {"color_system out of range", 34, "color_system = 3", 34},
    {"memory negative", 35, "memory = -1", 35},
    {"entries out of order", 36, "[\\DPIA_directory\\TARVO_VK42R63R\\res_color_mem\\2]", 36},
    {"kind unknown", 43, "kind = \"Double\"", 43},
    {"kind missing", 43, "", 42},
    {"long default beyond 32 bits", 44, "default = 2147483648", 44},
    {"boolean default not 0 or 1", 47, "default = 5", 47},
};

TEST(CapabilityDescription, RefusesMissingOrIllTypedPropertiesNamingTheLine) {
  for (const auto& c : bad_cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    std::size_t line = 0;
    // Copies the sample line by line, each line with its line end. The sample ends in a line end,
    // so every find hits a '\n' and end covers it.
    for (std::string_view rest = capability_sample; !rest.empty();) {
      const std::size_t end = rest.find('\n') + 1;
      // line counts from 1, matching replaced_line. An empty replacement drops the line rather
      // than leaving a blank one, which moves later lines up by one, but the expected lines of
      // dropped cases all lie earlier.
      if (++line == c.replaced_line) {
        if (!c.text.empty()) text += c.text + "\n";
      } else {
        text += rest.substr(0, end);
      }
      rest.remove_prefix(end);
    }
    const auto result = read(text);
    const auto* error = std::get_if<qv::Capability_Error>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, c.error_line) << utf8(error->what);
  }
}

TEST(CapabilityDescription, NeedsADriverNode) {
  // Neither text has a node below DPIA_directory: one lacks DPIA_directory entirely, and the other
  // has it with no child.
  for (const std::string text : {"QVPF 5\n[\\Other]\n", "QVPF 5\n[\\DPIA_directory]\n"}) {
    SCOPED_TRACE(text);
    const auto result = read(text);
    ASSERT_TRUE(std::holds_alternative<qv::Capability_Error>(result));
  }
  // Sections are optional: a driver node alone describes nothing.
  const auto bare = read("QVPF 5\n[\\DPIA_directory\\D]\n");
  // descriptor and info are absent here too, so the reader does not require them either.
  ASSERT_TRUE(std::holds_alternative<qv::Capability_Description>(bare));
  EXPECT_TRUE(std::get<qv::Capability_Description>(bare).media_sources.empty());
}

}  // namespace
