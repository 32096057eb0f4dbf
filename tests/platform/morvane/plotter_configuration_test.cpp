/*
 * Tests the plotter configuration parts, media, resolution and colour, custom items and IO, as the
 * device reads them, and checks that clone copies every part deeply. Like the capabilities tests,
 * each test runs under NoLeaks, so objects made by the setters and by clone must all be released
 * by teardown.
 */
#include "platform/morvane/zr_std_plotter_configuration.h"

#include <gtest/gtest.h>

#include <memory>

#include "no_leaks.h"
#include "platform/morvane/zr_std_long_custom_data.h"
#include "platform/release/host_text.h"

namespace {

using PlotterConfiguration = NoLeaks;

TEST_F(PlotterConfiguration, PartsHoldWhatTheDeviceReads) {
  ZR_Media_Configuration media;
  // A new media configuration starts at one copy and already holds a media option whose flag is 0.
  EXPECT_EQ(media.get_copies(), 1);
  ASSERT_TRUE(media.get_media_option());
  EXPECT_EQ(media.get_media_option()->get_option_flag(), 0);
  media.set_media_source_name(HT("P0"));
  media.set_media_size_name(HT("A1"));
  media.set_copies(3);
  media.set_printable_bounds({1.0f, 2.0f, 3.0f, 4.0f});
  const ZR_Media_Option option(1);
  media.set_media_option(&option);
  float b[4] = {};
  media.get_printable_bounds(b[0], b[1], b[2], b[3]);
  EXPECT_EQ(b[0], 1.0f);
  EXPECT_EQ(b[3], 4.0f);

  ZR_ResColorMem_Configuration rcm;
  rcm.set_current_index(2);
  // A negative colour depth is stored and returned as given.
  const ZR_ResColorMem_Settings settings(-256, 720.0f, 360.0f);
  rcm.set_current_settings(&settings);
  float x = 0.0f;
  float y = 0.0f;
  rcm.get_current_settings()->get_resolution(x, y);
  EXPECT_EQ(x, 720.0f);
  EXPECT_EQ(y, 360.0f);
  EXPECT_EQ(rcm.get_current_settings()->get_color_depth(), -256);

  ZR_Std_Plotter_Configuration config;
  EXPECT_FALSE(config.get_media_configuration());
  config.set_media_configuration(&media);
  config.set_res_color_mem_configuration(&rcm);
  EXPECT_TRUE(config.get_media_configuration()->get_media_size_name() == HT("A1"));
  EXPECT_EQ(config.get_media_configuration()->get_media_option()->get_option_flag(), 1);
  EXPECT_EQ(config.get_res_color_mem_configuration()->get_current_index(), 2);
}

// Each part is set from objects that are destroyed when the block ends, so the configuration holds
// copies. After the clone, changes to the original's media, option and custom value must not
// appear in the copy.
TEST_F(PlotterConfiguration, CloneCopiesEveryPartDeeply) {
  ZR_Std_Plotter_Configuration config;
  config.set_validated(true);
  {
    ZR_Media_Configuration media;
    media.set_media_size_name(HT("A1"));
    config.set_media_configuration(&media);
    ZR_Custom_Configurations items;
    const ZR_Std_Long_Custom_Data gamma(2);
    items.find_or_add_item(HT("GammaMode_360"))->set_config_value(&gamma);
    config.set_custom_configuration(&items);
    ZR_Plotter_IO_Configuration io;
    io.set_port_name(HT("-"));
    config.set_io_configuration(&io);
  }
  std::unique_ptr<ZR_Plotter_Configuration> copy(config.clone());
  ASSERT_NE(copy, nullptr);

  config.get_media_configuration()->set_media_size_name(HT("A0"));
  config.get_media_configuration()->get_media_option()->set_option_flag(7);
  const ZR_Std_Long_Custom_Data other(9);
  config.get_custom_configuration()->find_item(HT("GammaMode_360"))->set_config_value(&other);

  EXPECT_TRUE(copy->get_validated());
  // Only the validated flag was set, so the copy reports not default.
  EXPECT_FALSE(copy->get_default());
  EXPECT_TRUE(copy->get_media_configuration()->get_media_size_name() == HT("A1"));
  // The copy keeps the option flag of 0 from when it was cloned, not the 7 set on the original
  // afterwards.
  EXPECT_EQ(copy->get_media_configuration()->get_media_option()->get_option_flag(), 0);
  EXPECT_EQ(copy->get_custom_configuration()
                ->find_item(HT("GammaMode_360"))
                ->get_config_value()
                ->get_value(),
            2);
  EXPECT_TRUE(copy->get_io_configuration()->get_port_name() == HT("-"));
  // A part that was never set stays empty in the copy.
  EXPECT_FALSE(copy->get_phys_pen_configuration());
}

}  // namespace
