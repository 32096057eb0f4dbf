/*
 * Tests the loader that reads a driver's capability file into a plotter definition. The fixture
 * writes a sample file into a temporary folder at the place the release rules choose. It then
 * builds a definition whose meta capabilities name the driver, whose plotter capabilities are
 * empty, and whose configuration holds two custom items set to 7. A load with ZR_LOAD_ALL fills
 * the media, resolution/colour/memory and custom capabilities and resets the configuration from
 * them, while ZR_LOAD_CAPABILITIES_ONLY fills the capabilities and keeps the configuration. A
 * failed load either answers false or throws, and in both cases the definition keeps the objects
 * it had.
 */
#include "platform/qv/qv_drc_caps_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_plotter_io_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/morvane/zr_std_long_custom_data.h"
#include "platform/morvane/zr_std_plotter_capabilities.h"
#include "platform/morvane/zr_std_plotter_configuration.h"
#include "platform/morvane/zr_std_plotter_definition.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/text_encoding.h"
#include "tests/platform/qv/capability_sample.h"
#include "tests/support/release_rules.h"
#include "tests/support/temp_folder.h"

namespace {

// The driver's own path; the loader derives the capability file's path from it, as the first test
// checks.
constexpr const host_char* driver_path = HT("C:\\drivers\\tarvo_vk42r63r_en15_32_12.vrd");
// Where the host's loader reads it, below C:\: the language folder from 11, beside before.
std::u16string capability_file() {
  // Both branches keep the driver's base name with the extension .DRC; only the folder depends on
  // the release rules, so the fixture and the path test always agree on where the file lies.
  return lindram::test::release_rules().language_folder
             ? u"drivers\\en\\tarvo_vk42r63r_en15_32_12.DRC"
             : u"drivers\\tarvo_vk42r63r_en15_32_12.DRC";
}

// Each test gets a fresh temporary folder and a fresh definition. handler_ is declared before
// definition_, so it is already built when the definition receives it.
class QvDrcCapsLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The sample must be in place before any Load, because the loader reads it from the path it
    // derives from the driver path set below.
    folder_.write_file(capability_file(), qv_test::capability_sample);
    auto* meta = new ZR_Meta_Capabilities;
    meta->set_driver_path(driver_path);
    definition_->set_meta_capabilities(meta);
    definition_->set_plotter_capabilities(new ZR_Std_Plotter_Capabilities);
    auto* config = new ZR_Std_Plotter_Configuration;
    ZR_Custom_Configurations items;
    ZR_Std_Long_Custom_Data seven;
    seven.set_value(7);
    // Both keys start at 7, so a test can tell a value the loader reset (Device_ID) from one it
    // left alone (Other_Key).
    items.find_or_add_item(HT("Other_Key"))->set_config_value(&seven);
    items.find_or_add_item(HT("Device_ID"))->set_config_value(&seven);
    config->set_custom_configuration(&items);
    definition_->set_plotter_configuration(config);
  }

  std::int32_t item_value(const host_char* key) const {
    const auto item =
        definition_->get_plotter_configuration()->get_custom_configuration()->find_item(key);
    // -1 marks a key that is not in the custom configuration at all.
    return item ? item->get_config_value()->get_value() : -1;
  }

  lindram::test::TempFolder folder_;
  ZR_Smart_Pointer<ZR_Error_Handler> handler_{new ZR_Error_Handler(nullptr)};
  ZR_Smart_Pointer<ZR_Plotter_Definition> definition_{new ZR_Std_Plotter_Definition(handler_)};
};

TEST_F(QvDrcCapsLoaderTest, FindsTheFileWhereTheReleaseKeepsIt) {
  EXPECT_EQ(QV_DRC_Caps_Loader::capability_file_path(driver_path),
            win::host_text(u"C:\\" + capability_file()));
  // A null driver path gives an empty path rather than a throw.
  EXPECT_EQ(QV_DRC_Caps_Loader::capability_file_path(nullptr), HT(""));
}

TEST_F(QvDrcCapsLoaderTest, FillsCapabilitiesAndResetsTheConfiguration) {
  QV_DRC_Caps_Loader loader(handler_);
  // ZR_LOAD_ALL both fills the capabilities and rewrites the configuration from what the file
  // declares as defaults.
  ASSERT_TRUE(loader.Load(definition_, ZR_LOAD_ALL));
  const auto caps = definition_->get_plotter_capabilities();

  const auto media = caps->get_media_capabilities();
  ASSERT_TRUE(media);
  ASSERT_EQ(media->get_media_source_count(), 2);
  const auto roll = media->get_media_source(0);
  EXPECT_EQ(roll->get_caption(), HT("Roll Paper"));
  ASSERT_EQ(roll->get_media_size_count(), 2);
  const auto a4 = roll->get_media_size(0);
  EXPECT_EQ(a4->get_name(), HT("A4"));
  EXPECT_EQ(a4->get_description_name(), HT("Roll"));
  EXPECT_EQ(a4->get_width(), 210.0f);
  EXPECT_EQ(a4->get_length(), 297.0f);
  EXPECT_EQ(a4->get_printable_bounds(), (ZR_Printable_Bounds{3.0f, 207.0f, 5.5f, 291.5f}));
  EXPECT_FALSE(a4->is_user_defined());
  EXPECT_TRUE(roll->get_media_size(1)->is_user_defined());
  EXPECT_EQ(media->find_media_size(HT("Letter"))->get_printable_bounds().x_max, 8.38f);
  const auto& descriptions = media->get_media_descriptions();
  ASSERT_EQ(descriptions.size(), 2u);
  EXPECT_TRUE(descriptions.find(HT("Roll"))->get_units_flag());
  EXPECT_FALSE(descriptions.find(HT("Sheet"))->get_units_flag());
  EXPECT_EQ(descriptions.get_default()->get_name(), HT("Roll"));

  const auto rcm = caps->get_res_color_mem_capabilities();
  ASSERT_TRUE(rcm);
  ASSERT_EQ(rcm->get_entry_count(), 2);
  const auto mono = rcm->get_entry(1);
  EXPECT_EQ(mono->get_caption(), HT("720 dpi monochrome"));
  EXPECT_EQ(mono->get_resolution(), (ZR_Resolution{720.0f, 720.0f}));
  EXPECT_EQ(mono->get_depth(), -2);
  EXPECT_EQ(mono->get_color_system(), ZR_COLOR_BITONAL);
  EXPECT_EQ(mono->get_memory(), 131072);

  const auto custom = caps->get_custom_capabilities();
  ASSERT_TRUE(custom);
  ASSERT_EQ(custom->get_capability_count(), 2);
  EXPECT_EQ(custom->find_capability(HT("Device_ID"))->get_default_value(), 2);
  EXPECT_EQ(custom->find_capability(HT("Bidirectional"))->get_kind(), ZR_Custom_Kind::Boolean);
  EXPECT_TRUE(caps->get_io_capabilities());  // the driver's loader adds to them without a check

  const auto config = definition_->get_plotter_configuration();
  // After a full load the configuration points at source P0, size A4 and entry 0 of the
  // resolution/colour/memory list.
  EXPECT_EQ(config->get_media_configuration()->get_media_source_name(), HT("P0"));
  EXPECT_EQ(config->get_media_configuration()->get_media_size_name(), HT("A4"));
  EXPECT_EQ(config->get_res_color_mem_configuration()->get_current_index(), 0);
  EXPECT_EQ(config->get_res_color_mem_configuration()->get_current_settings()->get_color_depth(),
            256);
  // Device_ID changes from 7 to its capability's default 2, checked above. Bidirectional is added
  // with 1. Other_Key, which no capability names, keeps its 7.
  EXPECT_EQ(item_value(HT("Device_ID")), 2);
  EXPECT_EQ(item_value(HT("Bidirectional")), 1);
  EXPECT_EQ(item_value(HT("Other_Key")), 7);
}

TEST_F(QvDrcCapsLoaderTest, CapabilitiesOnlyLeavesTheConfiguration) {
  const auto before = definition_->get_plotter_configuration();
  // This loader is default-constructed, unlike the others, which receive the handler.
  QV_DRC_Caps_Loader loader;
  ASSERT_TRUE(loader.Load(definition_, ZR_LOAD_CAPABILITIES_ONLY));
  // This checks that the configuration is the same object, not only equal in content, and
  // Device_ID still holds the fixture's 7.
  EXPECT_EQ(definition_->get_plotter_configuration(), before);
  EXPECT_EQ(item_value(HT("Device_ID")), 7);
  EXPECT_EQ(
      definition_->get_plotter_capabilities()->get_res_color_mem_capabilities()->get_entry_count(),
      2);
}

TEST_F(QvDrcCapsLoaderTest, AnswersFalseWithoutCapabilitiesOrFile) {
  QV_DRC_Caps_Loader loader(handler_);
  // A null definition is refused with false rather than a throw.
  EXPECT_FALSE(loader.Load(nullptr, ZR_LOAD_ALL));

  // Only where this release does not look: beside the driver from 11, the language folder
  // before.
  folder_.write_file(lindram::test::release_rules().language_folder ? u"elsewhere\\tarvo.DRC"
                                                                    : u"elsewhere\\en\\tarvo.DRC",
                     qv_test::capability_sample);
  // The file written above lies only where this release does not search, so the load finds
  // nothing.
  definition_->get_meta_capabilities()->set_driver_path(HT("C:\\elsewhere\\tarvo.vrd"));
  const auto caps_before = definition_->get_plotter_capabilities();
  EXPECT_FALSE(loader.Load(definition_, ZR_LOAD_ALL));
  // A failed search leaves the capabilities object in place and unfilled.
  EXPECT_EQ(definition_->get_plotter_capabilities(), caps_before);
  EXPECT_FALSE(caps_before->get_media_capabilities());

  definition_->get_meta_capabilities()->set_driver_path(driver_path);
  // With the file back in reach but no capabilities object to fill, the load still answers false.
  definition_->set_plotter_capabilities(nullptr);
  EXPECT_FALSE(loader.Load(definition_, ZR_LOAD_ALL));
}

TEST_F(QvDrcCapsLoaderTest, ThrowsForAFileItCannotUseAndChangesNothing) {
  struct Case {
    const char* name;
    std::string content;
    int number;
    std::string detail;  // after the file's path
  };
  const Case cases[] = {
      {"malformed", "QVPF 5\n[\\DPIA_directory\\D]\nx = ,\n",
       corra::message::malformed_property_file,
       "(3): value expected: a text in quotes or a number"},
      {"wrong type", "QVPF 4\n", corra::message::property_file_wrong_type,
       "(1): file type 4, expected 5"},
      {"required property missing",
       "QVPF 5\n[\\DPIA_directory\\D\\media_descriptions\\Roll]\ndefault = 1\n",
       corra::message::malformed_property_file,
       "(2): \\DPIA_directory\\D\\media_descriptions\\Roll: property 'units' missing"},
  };
  const auto caps_before = definition_->get_plotter_capabilities();
  const auto config_before = definition_->get_plotter_configuration();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.write_file(capability_file(), c.content);
    // A fresh loader for each case, so state from one case does not carry into the next.
    QV_DRC_Caps_Loader loader(handler_);
    try {
      // Load is expected to throw a ZR_Exception pointer; if it returns at all, the case fails.
      loader.Load(definition_, ZR_LOAD_ALL);
      ADD_FAILURE() << "loaded";
    } catch (ZR_Exception* thrown) {
      const auto error = ZR_Take_Exception(thrown);
      EXPECT_EQ(error->message_number(), c.number);
      EXPECT_EQ(error->detail_text().to_utf8(),
                "C:\\" + win::to_utf8(capability_file()) + c.detail);
    }
    // Throwing must leave the definition's objects as they were and report nothing through the
    // handler; the error reaches the caller only as the exception.
    EXPECT_EQ(definition_->get_plotter_capabilities(), caps_before);
    EXPECT_EQ(definition_->get_plotter_configuration(), config_before);
    EXPECT_TRUE(handler_->reports().empty());
  }
}

}  // namespace
