/*
 * Builds plotter definitions from host configuration text through the class factory of a staged
 * driver library, and reads their custom items back with take_custom_items. The fixture installs
 * the staged tree, loads the library from it and takes the factory from the library, each step
 * needing the one before. build parses and builds in one go under the name saved.cfg, which every
 * error message carries. item reads one custom item's value from a built definition.
 */
#include "host/configured_definition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/morvane/zr_custom_config_item.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_custom_data.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_plotter_io_configuration.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/release/host_text.h"
#include "tests/definition/staged_tree.h"

namespace lindram::host {
namespace {

class ConfiguredDefinition : public ::testing::Test {
 protected:
  ConfiguredDefinition() {
    tree.install();
    library = tree.load();
    factory = library->create_class_factory();
  }

  ZR_Smart_Pointer<ZR_Plotter_Definition> build(std::string_view text) {
    return build_definition(*factory, parse_host_configuration(text, "saved.cfg"), "saved.cfg");
  }

  // Returns -999 when the key is absent or holds no value, so such a case fails on the value
  // rather than on a null pointer.
  static std::int32_t item(const ZR_Plotter_Definition& definition, const host_char* key) {
    const auto found =
        definition.get_plotter_configuration()->get_custom_configuration()->find_item(key);
    return found && found->get_config_value() ? found->get_config_value()->get_value() : -999;
  }

  test::StagedTree tree;
  std::unique_ptr<Driver_Library> library;
  std::unique_ptr<ZR_Plotter_Class_Factory> factory;
};

TEST_F(ConfiguredDefinition, AbsentSettingsTakeTheCapabilityDefaults) {
  // With the header line alone, every setting comes from the driver's capability defaults.
  const auto definition = build("lindram-host-configuration 1\n");
  const auto config = definition->get_plotter_configuration();
  EXPECT_EQ(config->get_media_configuration()->get_media_source_name(), HT("P0"));
  EXPECT_EQ(config->get_media_configuration()->get_copies(), 1);
  EXPECT_EQ(config->get_res_color_mem_configuration()->get_current_index(), 0);
  EXPECT_EQ(item(*definition, HT("Device_ID")), 2);
  EXPECT_EQ(item(*definition, HT("GammaMode_360")), 1);
  EXPECT_EQ(definition->get_shoebox()->get_lindram_shoebox()->get_plot_file_name(), nullptr);
}

TEST_F(ConfiguredDefinition, SavedSettingsAreApplied) {
  // model-class 1 is what sets Device_ID to 1 below. res-color-mem 6 picks the entry with depth
  // -256 at 720 dpi. Other_Key is kept as an item with its value as saved.
  const auto definition = build(
      "lindram-host-configuration 1\nmodel-class 1\nmedia-source P0\n"
      "media-size A3_Roll_Paper_Landscape\nres-color-mem 6\ncopies 4\n"
      "plot-file C:\\out.prn\nitem GammaMode_720 long 0\nitem RASTER_ChangeColor boolean 1\n"
      "item Other_Key long 5\n");
  const auto config = definition->get_plotter_configuration();
  const auto media = config->get_media_configuration();
  EXPECT_EQ(media->get_media_size_name(), HT("A3_Roll_Paper_Landscape"));
  EXPECT_EQ(media->get_copies(), 4);
  const auto settings = config->get_res_color_mem_configuration()->get_current_settings();
  EXPECT_EQ(settings->get_color_depth(), -256);
  EXPECT_EQ(settings->get_resolution().x, 720.0f);
  EXPECT_EQ(item(*definition, HT("Device_ID")), 1);
  EXPECT_EQ(item(*definition, HT("GammaMode_720")), 0);
  EXPECT_EQ(item(*definition, HT("RASTER_ChangeColor")), 1);
  EXPECT_EQ(item(*definition, HT("Other_Key")), 5);
  EXPECT_EQ(host_string(definition->get_shoebox()->get_lindram_shoebox()->get_plot_file_name()),
            HT("C:\\out.prn"));

  // This is a separate build, since each configuration text yields its own definition.
  const auto port = build("lindram-host-configuration 1\nport LPT1\n");
  EXPECT_EQ(port->get_plotter_configuration()->get_io_configuration()->get_port_name(), HT("LPT1"));
}

TEST_F(ConfiguredDefinition, SettingsTheDriverDoesNotOfferNameTheirLine) {
  const std::string head = "lindram-host-configuration 1\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {head + "media-source P9\n", "saved.cfg:2: the driver offers no media source \"P9\""},
      {head + "\nmedia-size Letter\n", "saved.cfg:3: media source \"P0\" has no media size"},
      {head + "res-color-mem 8\n", "saved.cfg:2: the driver has no resolution and colour entry 8"},
      {head + "item GammaMode_360 boolean 1\n", "saved.cfg:2: item GammaMode_360 is a long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      build(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const Configuration_Error& error) {
      // rfind from position 0 is a starts-with test, so the message may carry more text after the
      // expected part.
      EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
    }
  }
}

TEST_F(ConfiguredDefinition, ItemsAreTakenBackWithTheModelClass) {
  const auto definition = build("lindram-host-configuration 1\nmodel-class 3\ncopies 2\n");
  Host_Configuration saved = parse_host_configuration(
      "lindram-host-configuration 1\ncopies 2\nitem Other_Key long 5\n", "saved.cfg");
  // The definition was built with model-class 3, but the saved text has none. Taking the items
  // back sets model_class to 3, keeps copies and Other_Key, and adds RASTER_Draw2Black as a
  // boolean from the definition. Device_ID is not taken as an item, since the model class carries
  // it.
  take_custom_items(*definition, saved);
  EXPECT_EQ(saved.model_class->value, 3);
  EXPECT_EQ(saved.copies->value, 2);
  EXPECT_EQ(saved.find_item(HT("Other_Key"))->value, 5);
  ASSERT_NE(saved.find_item(HT("RASTER_Draw2Black")), nullptr);
  EXPECT_EQ(saved.find_item(HT("RASTER_Draw2Black"))->kind, Item_Kind::Boolean);
  EXPECT_EQ(saved.find_item(HT("Device_ID")), nullptr);
  // The saved text builds the same items again.
  const auto again = build(format_host_configuration(saved));
  EXPECT_EQ(item(*again, HT("Device_ID")), 3);
  EXPECT_EQ(item(*again, HT("Other_Key")), 5);
}

}  // namespace
}  // namespace lindram::host
