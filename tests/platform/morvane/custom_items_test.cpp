/*
 * Tests custom data and custom items. Boolean data keeps only the low byte, and an item stores its
 * own copy of a value. Collections find items by their exact, case-sensitive key and replace an
 * entry when the same key is added again. Capabilities create default data of their declared kind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "no_leaks.h"
#include "platform/corra/testing.h"
#include "platform/corra/zr_error.h"
#include "platform/morvane/zr_custom_capabilities.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_std_boolean_custom_data.h"
#include "platform/morvane/zr_std_long_custom_data.h"
#include "platform/release/host_text.h"

namespace {

using CustomItems = NoLeaks;

TEST_F(CustomItems, BooleanKeepsOnlyTheLowByte) {
  struct Case {
    std::int32_t set;
    std::int32_t value;
  };
  // The low byte is kept: 0x100 gives 0, 0x1234501 gives 0x01, and -1, all bits set, gives 0xFF.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{0xFF, 0xFF}, Case{0x100, 0},
                        Case{0x1234501, 1}, Case{-1, 0xFF}}) {
    SCOPED_TRACE(c.set);
    ZR_Std_Boolean_Custom_Data data;
    data.set_value(c.set);
    EXPECT_EQ(data.get_value(), c.value);
    // The constructor cuts the value the same way set_value does.
    EXPECT_EQ(ZR_Std_Boolean_Custom_Data(c.set).get_value(), c.value);
  }
  ZR_Std_Long_Custom_Data long_data;
  long_data.set_value(-5);
  EXPECT_EQ(long_data.get_value(), -5);
  // Data of different kinds, set from the same number, compare unequal.
  EXPECT_FALSE(long_data == ZR_Std_Boolean_Custom_Data(-5));
}

TEST_F(CustomItems, ItemKeepsACopyOfItsValue) {
  ZR_Custom_Config_Item item(HT("RASTER_ChangeColor"));
  EXPECT_FALSE(item.get_config_value());
  {
    auto data = std::make_unique<ZR_Std_Boolean_Custom_Data>();
    data->set_value(1);
    item.set_config_value(data.get());
    // The value is changed after it was handed over and before it is destroyed, and the item still
    // reads 1.
    data->set_value(0);
  }
  ASSERT_TRUE(item.get_config_value());
  EXPECT_EQ(item.get_config_value()->get_kind(), ZR_Custom_Kind::Boolean);
  EXPECT_EQ(item.get_config_value()->get_value(), 1);

  const ZR_Std_Long_Custom_Data replacement(7);
  // The copy of the new value cannot be allocated. set_config_value throws ZR_Error, and the old
  // value 1 is kept.
  corra::testing::fail_object_allocation(1);
  EXPECT_THROW(item.set_config_value(&replacement), ZR_Error);
  EXPECT_EQ(item.get_config_value()->get_value(), 1);

  // Null clears the value.
  item.set_config_value(nullptr);
  EXPECT_FALSE(item.get_config_value());
}

TEST_F(CustomItems, ItemsAreFoundByExactKeyAndReplacedByKey) {
  ZR_Custom_Configurations items;
  const ZR_Std_Long_Custom_Data two(2);
  const ZR_Std_Long_Custom_Data three(3);
  ZR_Custom_Config_Item gamma(HT("GammaMode_360"));
  gamma.set_config_value(&two);
  items.add_item(gamma);
  items.add_item(ZR_Custom_Config_Item(HT("Device_ID")));
  gamma.set_config_value(&three);
  // Adding GammaMode_360 again replaces the first entry, so there are two items, not three. The
  // returned item is the one find_item gives back.
  const auto added = items.add_item(gamma);

  EXPECT_EQ(items.get_item_count(), 2);
  EXPECT_EQ(items.find_item(HT("GammaMode_360")), added);
  EXPECT_EQ(items.find_item(HT("GammaMode_360"))->get_config_value()->get_value(), 3);
  // Lookup is case-sensitive; a different key or a null key finds nothing.
  EXPECT_FALSE(items.find_item(HT("gammamode_360")));
  EXPECT_FALSE(items.find_item(HT("GammaMode_720")));
  EXPECT_FALSE(items.find_item(nullptr));
  // Device_ID, added second, sits at index 1 and is returned as it stands. A missing key is added,
  // raising the count to 3.
  EXPECT_EQ(items.find_or_add_item(HT("Device_ID")), items.get_item(1));
  EXPECT_TRUE(items.find_or_add_item(HT("Color4Mode")));
  EXPECT_EQ(items.get_item_count(), 3);
}

TEST_F(CustomItems, CapabilitiesGiveTheirDefaultsAsData) {
  ZR_Custom_Capabilities caps;
  caps.add_capability(ZR_Custom_Capability(HT("Device_ID"), ZR_Custom_Kind::Long, 2));
  caps.add_capability(
      ZR_Custom_Capability(HT("RASTER_Draw2Black"), ZR_Custom_Kind::Boolean, 0x101));
  // A second Device_ID replaces the first, so the default becomes 3 and the count stays 2.
  caps.add_capability(ZR_Custom_Capability(HT("Device_ID"), ZR_Custom_Kind::Long, 3));

  EXPECT_EQ(caps.get_capability_count(), 2);
  EXPECT_FALSE(caps.find_capability(HT("Missing")));
  const auto device = caps.find_capability(HT("Device_ID"));
  ASSERT_TRUE(device);
  std::unique_ptr<ZR_Custom_Data> device_default(device->create_default_data());
  EXPECT_EQ(device_default->get_kind(), ZR_Custom_Kind::Long);
  EXPECT_EQ(device_default->get_value(), 3);
  std::unique_ptr<ZR_Custom_Data> black_default(
      caps.find_capability(HT("RASTER_Draw2Black"))->create_default_data());
  EXPECT_EQ(black_default->get_kind(), ZR_Custom_Kind::Boolean);
  // The boolean default 0x101 is cut to its low byte, 1.
  EXPECT_EQ(black_default->get_value(), 1);
}

}  // namespace
