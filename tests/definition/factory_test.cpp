// The driver's class factory: empty capabilities and configurations whose construction leaves
// nothing behind when a part of them cannot be made, and the capability loader.
#include <gtest/gtest.h>

#include <functional>

#include "platform/corra/testing.h"
#include "platform/corra/zr_error.h"
#include "platform/morvane/testing.h"
#include "platform/morvane/zr_caps_loader.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_io_capabilities.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "tests/definition/loaded_driver.h"

namespace lindram::test {
namespace {

struct InstalledTree : StagedTree {
  InstalledTree() { install(); }
};

class FactoryTest : public ::testing::Test {
 protected:
  ~FactoryTest() override {
    morvane::testing::fail_factory_creation(0);
    corra::testing::fail_object_allocation(0);
  }

  InstalledTree tree;
  LoadedDriver driver{tree};
};

struct SubObjectCase {
  int nth;
  const char16_t* detail;
};

// Runs `create` with the n-th creation of a sub-object failing: the error names that part,
// and every object made on the way is gone again.
template <typename Create>
void expect_failures_leave_nothing(Create create, const std::vector<SubObjectCase>& cases,
                                   const char16_t* function, const char16_t* revision) {
  for (const SubObjectCase& c : cases) {
    SCOPED_TRACE(c.nth);
    const long before = corra::testing::live_objects();
    morvane::testing::fail_factory_creation(c.nth);
    try {
      create();
      ADD_FAILURE() << "no error";
    } catch (const ZR_Error& error) {
      EXPECT_EQ(error.message_number(), 100);
      EXPECT_EQ(error.function_text(), function);
      EXPECT_EQ(error.detail_text(), c.detail);
      EXPECT_EQ(error.revision_text(), revision);
    }
    morvane::testing::fail_factory_creation(0);
    EXPECT_EQ(corra::testing::live_objects(), before);
  }
}

TEST_F(FactoryTest, CapabilitiesAreCompleteAndEmptyWhateverTheTexts) {
  for (const char16_t* text : {u"", u"anything", u"P0"}) {
    const std::unique_ptr<ZR_Plotter_Capabilities> caps(
        driver.factory->ZD_Create_Plotter_Capabilities(text, text, u""));
    ASSERT_NE(caps, nullptr);
    EXPECT_EQ(caps->get_media_capabilities()->get_media_source_count(), 0);
    EXPECT_TRUE(caps->get_io_capabilities()->get_io_entries().empty());
    EXPECT_TRUE(caps->get_phys_pen_capabilities());
    EXPECT_TRUE(caps->get_raster_capabilities());
    EXPECT_TRUE(caps->get_linetype_capabilities());
    EXPECT_EQ(caps->get_res_color_mem_capabilities()->get_entry_count(), 0);
    EXPECT_TRUE(caps->get_init_term_capabilities());
    EXPECT_TRUE(caps->get_custom_capabilities());
  }
  const std::unique_ptr<ZR_Plotter_Configuration> config(
      driver.factory->ZD_Create_Plotter_Configuration(u"", u"", u""));
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(config->get_media_configuration());
  EXPECT_TRUE(config->get_io_configuration());
  EXPECT_TRUE(config->get_phys_pen_configuration());
  EXPECT_TRUE(config->get_res_color_mem_configuration());
  EXPECT_TRUE(config->get_init_term_configuration());
  EXPECT_TRUE(config->get_custom_configuration());
}

TEST_F(FactoryTest, CapabilitiesWithAPartMissingLeaveNothingBehind) {
  expect_failures_leave_nothing(
      [&] {
        std::unique_ptr<ZR_Plotter_Capabilities>(
            driver.factory->ZD_Create_Plotter_Capabilities(u"", u"", u""));
      },
      {{1, u"pMediaCaps"},
       {2, u"pIOCaps"},
       {3, u"pPhysPenCaps"},
       {4, u"pRasterCaps"},
       {5, u"pLinetypeCaps"},
       {6, u"pRCMCaps"},
       {7, u"pInitTermCaps"},
       {8, u"pCustomCaps"}},
      u"ZR_RASTER_Plotter_Capabilities::ZR_RASTER_Plotter_Capabilities",
      u"$Workfile: rasterplcaps $ $Revision: 5 $");
}

TEST_F(FactoryTest, ConfigurationWithAPartMissingLeavesNothingBehind) {
  expect_failures_leave_nothing(
      [&] {
        std::unique_ptr<ZR_Plotter_Configuration>(
            driver.factory->ZD_Create_Plotter_Configuration(u"", u"", u""));
      },
      {{1, u"pMediaCfg"},
       {2, u"pIOCfg"},
       {3, u"pPhysPenCfg"},
       {4, u"pRCMCfg"},
       {5, u"pInitTermCfg"},
       {6, u"pCustomCfg"}},
      u"ZR_RASTER_Plotter_Configuration::ZR_RASTER_Plotter_Configuration",
      u"$Workfile: rasterplcfg $ $Revision: 5 $");
}

TEST_F(FactoryTest, AllocationFailures) {
  // The object itself: an empty pointer, no error.
  corra::testing::fail_object_allocation(1);
  EXPECT_EQ(driver.factory->ZD_Create_Plotter_Capabilities(u"", u"", u""), nullptr);
  corra::testing::fail_object_allocation(1);
  EXPECT_EQ(driver.factory->ZD_Create_Plotter_Configuration(u"", u"", u""), nullptr);
  corra::testing::fail_object_allocation(1);
  EXPECT_EQ(driver.factory->ZD_Create_Plotter_Definition(driver.handler), nullptr);
  corra::testing::fail_object_allocation(1);
  EXPECT_EQ(driver.factory->ZD_Create_Caps_Loader(driver.handler), nullptr);

  // The private factory of the constructor: error 100 "pCF".
  struct Case {
    std::function<void()> create;
    const char16_t* function;
  };
  const std::vector<Case> cases = {
      {[&] {
         std::unique_ptr<ZR_Plotter_Capabilities>(
             driver.factory->ZD_Create_Plotter_Capabilities(u"", u"", u""));
       },
       u"ZR_RASTER_Plotter_Capabilities::ZR_RASTER_Plotter_Capabilities"},
      {[&] {
         std::unique_ptr<ZR_Plotter_Configuration>(
             driver.factory->ZD_Create_Plotter_Configuration(u"", u"", u""));
       },
       u"rasterplcfg"},
  };
  for (const Case& c : cases) {
    const long before = corra::testing::live_objects();
    corra::testing::fail_object_allocation(2);
    try {
      c.create();
      ADD_FAILURE() << "no error";
    } catch (const ZR_Error& error) {
      EXPECT_EQ(error.detail_text(), u"pCF");
      EXPECT_EQ(error.function_text(), c.function);
    }
    EXPECT_EQ(corra::testing::live_objects(), before);
  }

  // The definition's own class factory: error 100 "m_cf".
  corra::testing::fail_object_allocation(2);
  try {
    driver.definition();
    ADD_FAILURE() << "no error";
  } catch (const ZR_Error& error) {
    EXPECT_EQ(error.message_number(), 100);
    EXPECT_EQ(error.function_text(), u"rasterpldef");
    EXPECT_EQ(error.detail_text(), u"m_cf");
  }
}

TEST_F(FactoryTest, HostErrorsOfTheSettersCarryTheConstructorOnTheirTrail) {
  // Every allocation of a construction fails in turn: the driver's own errors (100) carry no
  // trail; the host's errors of the base's setters, which copy what they are given, carry the
  // constructor's name. Nothing is left behind either way.
  struct Case {
    std::function<void()> create;
    const char16_t* constructor;
  };
  const std::vector<Case> cases = {
      {[&] {
         std::unique_ptr<ZR_Plotter_Capabilities>(
             driver.factory->ZD_Create_Plotter_Capabilities(u"", u"", u""));
       },
       u"ZR_RASTER_Plotter_Capabilities::ZR_RASTER_Plotter_Capabilities"},
      {[&] {
         std::unique_ptr<ZR_Plotter_Configuration>(
             driver.factory->ZD_Create_Plotter_Configuration(u"", u"", u""));
       },
       u"ZR_RASTER_Plotter_Configuration::ZR_RASTER_Plotter_Configuration"},
  };
  for (const Case& c : cases) {
    int setter_errors = 0;
    // Well past the last allocation of either construction.
    for (int nth = 2; nth <= 60; ++nth) {
      SCOPED_TRACE(nth);
      const long before = corra::testing::live_objects();
      corra::testing::fail_object_allocation(nth);
      try {
        c.create();
      } catch (const ZR_Exception& error) {
        if (error.message_number() == 100) {
          EXPECT_TRUE(error.trail().empty());
        } else {
          ++setter_errors;
          ASSERT_EQ(error.trail().size(), 1u);
          EXPECT_EQ(error.trail().front(), c.constructor);
        }
      }
      corra::testing::fail_object_allocation(0);
      EXPECT_EQ(corra::testing::live_objects(), before);
    }
    EXPECT_GT(setter_errors, 0);
  }
}

TEST_F(FactoryTest, DefinitionWithAPartMissingLeavesNothingBehind) {
  // Creations of one definition: meta capabilities, model, family; the eight sub-capabilities
  // and six sub-configurations of its capabilities and configuration; the two shoeboxes.
  struct Case {
    int nth;
    const char16_t* function;
    const char16_t* detail;
  };
  const std::vector<Case> cases = {
      {1, u"ZR_RASTER_Plotter_Definition::initMetaCaps", u"pmeta_pmodel_pfamily"},
      {3, u"ZR_RASTER_Plotter_Definition::initMetaCaps", u"pmeta_pmodel_pfamily"},
      {4, u"ZR_RASTER_Plotter_Capabilities::ZR_RASTER_Plotter_Capabilities", u"pMediaCaps"},
      {12, u"ZR_RASTER_Plotter_Configuration::ZR_RASTER_Plotter_Configuration", u"pMediaCfg"},
      {18, u"rasterpldef", u"shoebox"},
      {19, u"rasterpldef", u"shoebox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nth);
    const long before = corra::testing::live_objects();
    morvane::testing::fail_factory_creation(c.nth);
    try {
      driver.definition();
      ADD_FAILURE() << "no error";
    } catch (const ZR_Error& error) {
      EXPECT_EQ(error.message_number(), 100);
      EXPECT_EQ(error.function_text(), c.function);
      EXPECT_EQ(error.detail_text(), c.detail);
    }
    morvane::testing::fail_factory_creation(0);
    EXPECT_EQ(corra::testing::live_objects(), before);
  }
}

TEST_F(FactoryTest, LoaderFillsTheCapabilitiesAndAddsItsEntry) {
  const std::unique_ptr<ZR_Caps_Loader> loader(
      driver.factory->ZD_Create_Caps_Loader(driver.handler));
  const auto definition = driver.definition();
  ASSERT_TRUE(loader->Load(definition, ZR_LOAD_ALL));
  const auto caps = definition->get_plotter_capabilities();
  EXPECT_EQ(caps->get_media_capabilities()->get_media_source_count(), 4);
  EXPECT_GT(caps->get_res_color_mem_capabilities()->get_entry_count(), 0);
  EXPECT_TRUE(caps->get_io_capabilities()->has_io_entry(5, 4));
}

TEST_F(FactoryTest, LoaderWhoseBaseFailsAddsNothing) {
  const std::unique_ptr<ZR_Caps_Loader> loader(
      driver.factory->ZD_Create_Caps_Loader(driver.handler));
  const auto definition = driver.definition();
  tree.remove(u"drivers\\en\\" + tree.driver_title() + u".DRC");
  EXPECT_FALSE(loader->Load(definition, ZR_LOAD_ALL));
  EXPECT_TRUE(
      definition->get_plotter_capabilities()->get_io_capabilities()->get_io_entries().empty());
}

TEST_F(FactoryTest, TrueDeviceColoursOnlyForBitonalEntries) {
  const std::unique_ptr<ZR_Caps_Loader> loader(
      driver.factory->ZD_Create_Caps_Loader(driver.handler));
  const auto definition = driver.definition();
  ASSERT_TRUE(loader->Load(definition, ZR_LOAD_ALL));
  const auto entries = definition->get_plotter_capabilities()->get_res_color_mem_capabilities();
  const auto rcm = definition->get_plotter_configuration()->get_res_color_mem_configuration();

  EXPECT_FALSE(definition->get_true_device_colors(ZR_Smart_Pointer<ZR_Palette>()));
  for (int i = 0; i < entries->get_entry_count(); ++i) {
    SCOPED_TRACE(i);
    rcm->set_current_index(i);
    const ZR_Smart_Pointer<ZR_Palette> palette(new ZR_Palette);
    palette->set_entry(0, 0xFF123456u);
    const bool bitonal = entries->get_entry(i)->get_color_system() == ZR_COLOR_BITONAL;
    EXPECT_EQ(definition->get_true_device_colors(palette), bitonal);
    EXPECT_EQ(palette->get_entry(0), bitonal ? 0xFF000000u : 0xFF123456u);
  }
}

}  // namespace
}  // namespace lindram::test
