// The capability file, read through the host's property-file object as the host reads it, must
// describe exactly the media of the device's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_exception.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/qv/qv_object.h"
#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/host_text_conversion.h"
#include "tables/custom_item_keys.h"
#include "tables/media_geometry.h"
#include "tables/media_identifiers.h"
#include "tables/user_defined_media.h"

namespace lindram::tables {
namespace {

constexpr double tolerance_mm = 0.01;
const host_string driver_node = HT(R"(\DPIA_directory\TARVO_VK42R63R)");

std::string ascii(host_string_view text) { return std::string(text.begin(), text.end()); }

double millimetres(double in_360ths) { return in_360ths * 25.4 / 360.0; }

class CapabilityFileAgreement : public testing::Test {
 protected:
  // Loads the committed capability file before each test. The thrown ZR_Exception arrives as a
  // pointer, is handed to ZR_Take_Exception, and the owner's detail text becomes the failure
  // message. A fatal failure in SetUp keeps gtest from running the test body.
  void SetUp() override {
    const host_string path = win::host_text(
        win::to_windows_path(std::string(LINDRAM_SOURCE_DIR) + "/resources/en/tarvo_vk42r63r.DRC"));
    try {
      m_file.load(path.c_str(), 5, HT("\\"));
    } catch (ZR_Exception* thrown) {
      const ZR_Exception_Owner error = ZR_Take_Exception(thrown);
      FAIL() << ascii(error->detail_text().view());
    }
  }

  // Lists the names of the direct children of a node, in the order the iterator yields them. The
  // list is empty when newIterator returns null, as it does for a path with no node. The
  // unique_ptr deletes the iterator on every return.
  std::vector<host_string> children(const host_string& path) {
    std::vector<host_string> names;
    const std::unique_ptr<QV_Iterator> iterator(m_file.newIterator(path.c_str(), 1));
    if (!iterator) return names;
    ZR_String name;
    while (iterator->nextNode(name)) names.emplace_back(name.view());
    return names;
  }

  // Reads one value of a property as text, or nothing when its size is not positive or GetProperty
  // fails. The tests pass index -1 for properties that hold a single value.
  std::optional<host_string> value(const host_string& path, int index) {
    const int size = m_file.getPropertySize(path.c_str(), index);
    if (size <= 0) return std::nullopt;
    // getPropertySize gives bytes, so the buffer is sized in characters: 12 bytes with a 2-byte
    // host_char gives 6 characters.
    host_string text(static_cast<std::size_t>(size) / sizeof(host_char), HT('\0'));
    if (!m_file.GetProperty(path.c_str(), text.data(), size, index)) return std::nullopt;
    // Cuts at the first NUL so that the terminator and any padding after it take no part in the
    // comparisons.
    text.resize(text.find(HT('\0')));
    return text;
  }

  // The property's values read as numbers; none when any is missing or not a number.
  std::optional<std::vector<double>> numbers(const host_string& path, int count) {
    std::vector<double> values;
    for (int index = 0; index < count; ++index) {
      const std::optional<host_string> text = value(path, index);
      if (!text) return std::nullopt;
      const std::string digits = ascii(*text);
      std::size_t used = 0;
      try {
        // Each value must parse as a whole. For "12.5mm", stod stops after 4 of 6 characters, so
        // the check below gives nothing.
        values.push_back(std::stod(digits, &used));
      } catch (const std::exception&) {
        return std::nullopt;
      }
      if (used != digits.size()) return std::nullopt;
    }
    // Probing the index one past the last requires exactly count values, not merely at least
    // count.
    if (value(path, count)) return std::nullopt;  // more values than expected
    return values;
  }

  // The paper and printable area that the row gives, the area centred on the paper.
  void expect_bounds(const host_string& node, double width, double length, double printable_width,
                     double printable_length) {
    // size holds width then length. printable holds x_min, x_max, y_min and y_max, with the area
    // centred on the paper. For example, paper 8640 wide with printable width 8556 gives x_min =
    // 42/360 inch, about 2.963 mm.
    const std::optional<std::vector<double>> size = numbers(node + HT("\\size"), 2);
    // A fatal assertion here returns only from this helper; the calling test goes on to its next
    // check.
    ASSERT_TRUE(size.has_value()) << "size";
    EXPECT_NEAR((*size)[0], millimetres(width), tolerance_mm);
    EXPECT_NEAR((*size)[1], millimetres(length), tolerance_mm);
    const std::optional<std::vector<double>> printable = numbers(node + HT("\\printable"), 4);
    ASSERT_TRUE(printable.has_value()) << "printable";
    const double x_min = millimetres((width - printable_width) / 2);
    const double y_min = millimetres((length - printable_length) / 2);
    EXPECT_NEAR((*printable)[0], x_min, tolerance_mm);
    EXPECT_NEAR((*printable)[1], x_min + millimetres(printable_width), tolerance_mm);
    EXPECT_NEAR((*printable)[2], y_min, tolerance_mm);
    EXPECT_NEAR((*printable)[3], y_min + millimetres(printable_length), tolerance_mm);
  }

  static host_string source_node(std::int32_t source) {
    // Appends a single digit character after "P", so only sources 0 to 9 get a correct name.
    return driver_node + HT(R"(\media_sources\P)") + static_cast<host_char>(HT('0') + source);
  }

  // Each test gets its own fixture, and therefore a fresh QV_Object and error handler.
  QV_Object m_file{ZR_Smart_Pointer<ZR_Error_Handler>(new ZR_Error_Handler(nullptr))};
};

TEST_F(CapabilityFileAgreement, DriverNodeComesFirst) {
  const std::vector<host_string> nodes = children(HT("\\DPIA_directory"));
  ASSERT_FALSE(nodes.empty());
  // The driver node must be the first child, not merely present somewhere among the children.
  EXPECT_EQ(ascii(nodes.front()), "TARVO_VK42R63R");
  EXPECT_EQ(value(driver_node + HT("\\descriptor"), -1),
            HT("TARVO VK42R63R Series|TARVO VK42R63R"));
  const std::optional<host_string> info = value(driver_node + HT("\\info"), -1);
  ASSERT_TRUE(info.has_value());
  // The info text must hold at least one '|' separator between its parts.
  EXPECT_NE(info->find(HT('|')), host_string::npos);
}

// Every identifier of both model classes is a media size of its source, with the paper and
// printable bounds of its geometry row.
TEST_F(CapabilityFileAgreement, EveryMediumOfBothClassesIsAMediaSize) {
  // The same file must serve both classes, so the narrow class's media are checked against it as
  // well as the wide class's.
  for (Model_Class model_class : {Model_Class::narrow, Model_Class::wide}) {
    for (std::int32_t source = 0; source < media_source_count; ++source) {
      const Media_Identifier_List identifiers = media_identifiers(model_class, source);
      ASSERT_FALSE(identifiers.empty());
      // The last identifier is skipped; it is the user-defined size, which
      // UserDefinedSizeIsTheLargestOfItsSource checks.
      for (std::size_t position = 0; position + 1 < identifiers.size(); ++position) {
        const host_string node =
            source_node(source) + HT("\\") + host_string(identifiers[position]);
        SCOPED_TRACE(ascii(node));
        // Identifier position k corresponds to geometry row k of the same class and source.
        const Media_Geometry_Entry& row =
            *media_geometry_row(model_class, source, static_cast<std::int32_t>(position));
        EXPECT_EQ(value(node + HT("\\caption"), -1), display_name(row));
        expect_bounds(node, row.width, row.length, row.printable_width, row.printable_length);
        // Ordinary media carry no user_defined property at all, not even a value of 0.
        EXPECT_FALSE(value(node + HT("\\user_defined"), -1).has_value());
      }
    }
  }
}

// A source holds the media of the wide class, which has every medium of both, in its order,
// then its user-defined size and nothing else: a size without a row could never be printed.
TEST_F(CapabilityFileAgreement, SourcesHoldNoOtherMediaSize) {
  for (std::int32_t source = 0; source < media_source_count; ++source) {
    SCOPED_TRACE(ascii(source_node(source)));
    const Media_Identifier_List identifiers = media_identifiers(Model_Class::wide, source);
    std::vector<host_string> expected;
    for (std::size_t position = 0; position < identifiers.size(); ++position) {
      expected.emplace_back(identifiers[position]);
    }
    // The comparison covers order as well as content. The narrow class's media appear because the
    // wide list holds every medium of both classes.
    EXPECT_EQ(children(source_node(source)), expected);
  }
  std::vector<host_string> sources;
  for (std::int32_t source = 0; source < media_source_count; ++source) {
    // Expected source names are P0, P1 and so on, in the loop's order.
    sources.push_back(HT("P") + host_string(1, static_cast<host_char>(HT('0') + source)));
  }
  EXPECT_EQ(children(driver_node + HT(R"(\media_sources)")), sources);
}

// The user-defined size of a source is its largest paper; its printable area is as large as
// the source prints.
TEST_F(CapabilityFileAgreement, UserDefinedSizeIsTheLargestOfItsSource) {
  for (std::int32_t source = 0; source < media_source_count; ++source) {
    const host_string node = source_node(source) + HT("\\") + host_string(user_defined_media_name);
    SCOPED_TRACE(ascii(node));
    double width = 0, length = 0, printable_width = 0, printable_length = 0;
    // The maxima are taken per dimension, so the result can combine the width of one row with the
    // length of another. The all-zero user-defined row leaves every maximum unchanged.
    for (std::int32_t row = 0; row < media_geometry_row_count(Model_Class::wide, source); ++row) {
      const Media_Geometry_Entry& entry = *media_geometry_row(Model_Class::wide, source, row);
      width = std::max(width, static_cast<double>(entry.width));
      length = std::max(length, static_cast<double>(entry.length));
      printable_width = std::max(printable_width, static_cast<double>(entry.printable_width));
      printable_length = std::max(printable_length, static_cast<double>(entry.printable_length));
    }
    // The property must be exactly "1", not just some non-empty value.
    EXPECT_EQ(value(node + HT("\\user_defined"), -1), HT("1"));
    expect_bounds(node, width, length, printable_width, printable_length);
  }
}

// One custom capability per stored item key, of the item's kind.
TEST_F(CapabilityFileAgreement, CustomCapabilitiesAreTheItemKeys) {
  std::vector<host_string> expected;
  for (const Custom_Item_Key& item : custom_item_keys()) {
    const bool boolean = item.kind == Custom_Item_Kind::Boolean;
    for (host_string_view key :
         item.per_resolution() ? std::vector{item.key_360, item.key_720} : std::vector{item.key}) {
      expected.emplace_back(key);
      // Any kind other than Boolean must be written as "Long".
      EXPECT_EQ(value(driver_node + HT(R"(\custom\)") + host_string(key) + HT("\\kind"), -1),
                boolean ? HT("Boolean") : HT("Long"))
          << ascii(key);
    }
  }
  EXPECT_EQ(children(driver_node + HT(R"(\custom)")), expected);
}

}  // namespace
}  // namespace lindram::tables
