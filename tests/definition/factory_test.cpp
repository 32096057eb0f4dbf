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
#include "platform/release/host_text.h"
#include "tests/definition/loaded_driver.h"

namespace lindram::test {
namespace {

// The tree is installed in the constructor, so it is complete before the fixture's driver member
// is loaded from it.
struct InstalledTree : StagedTree {
  InstalledTree() { install(); }
};

// Fault injection is switched off again in the destructor, so a test that stops midway cannot
// leave a fault on for later tests.
class FactoryTest : public ::testing::Test {
 protected:
  ~FactoryTest() override {
    morvane::testing::fail_factory_creation(0);
    corra::testing::fail_object_allocation(0);
  }

  InstalledTree tree;
  LoadedDriver driver{tree};
};

// Its values index kNames in name_of, so both must keep the same order.
enum class Construction { kCapabilities, kConfiguration, kDefinition };

const char* name_of(Construction what) {
  constexpr const char* kNames[] = {"capabilities", "configuration", "definition"};
  return kNames[static_cast<int>(what)];
}

// Each result is wrapped in a temporary and destroyed at once; only whether the construction
// throws matters here.
void construct(const LoadedDriver& driver, Construction what) {
  switch (what) {
    case Construction::kCapabilities:
      std::unique_ptr<ZR_Plotter_Capabilities>(
          driver.factory->ZD_Create_Plotter_Capabilities(HT(""), HT(""), HT("")));
      return;
    case Construction::kConfiguration:
      std::unique_ptr<ZR_Plotter_Configuration>(
          driver.factory->ZD_Create_Plotter_Configuration(HT(""), HT(""), HT("")));
      return;
    // The returned smart pointer is released at the end of the statement.
    case Construction::kDefinition: driver.definition(); return;
  }
}

// The n-th creation through the host's factory, or the n-th allocation of a host object, fails.
struct Fault {
  // nth counts from 1; 0 switches the fault off.
  enum Kind { kFactoryCreation, kObjectAllocation } kind;
  int nth;

  // Sets only the counter for this kind; set(0) switches it off, as expect_host_error does after
  // each construction.
  void set(int n) const {
    if (kind == kFactoryCreation) {
      morvane::testing::fail_factory_creation(n);
    } else {
      corra::testing::fail_object_allocation(n);
    }
  }
};

// The four texts a ZR_Error must carry for a case to pass.
struct HostError {
  int number;
  const host_char* function;
  const host_char* detail;
  const host_char* revision;
};

// The function names and revisions that the capabilities, configuration and definition
// constructors put on their errors.
constexpr const host_char* kCapsConstructor =
    HT("ZR_RASTER_Plotter_Capabilities::ZR_RASTER_Plotter_Capabilities");
constexpr const host_char* kConfigConstructor =
    HT("ZR_RASTER_Plotter_Configuration::ZR_RASTER_Plotter_Configuration");
constexpr const host_char* kInitMetaCaps = HT("ZR_RASTER_Plotter_Definition::initMetaCaps");
constexpr const host_char* kCapsRevision = HT("$Workfile: rasterplcaps $ $Revision: 5 $");
constexpr const host_char* kConfigRevision = HT("$Workfile: rasterplcfg $ $Revision: 5 $");
constexpr const host_char* kDefinitionRevision = HT("$Workfile: rasterpldef $ $Revision: 24 $");

// Constructs `what` with `fault` switched on: the host error must name the part that could not
// be made, and every object made on the way must be gone again.
void expect_host_error(const LoadedDriver& driver, Construction what, Fault fault,
                       const HostError& expected) {
  // Taken before the fault is switched on, so that any object left over by the failed construction
  // shows up in the count.
  const long before = corra::testing::live_objects();
  fault.set(fault.nth);
  try {
    construct(driver, what);
    // Reached only when the construction succeeded despite the fault.
    ADD_FAILURE() << "no error";
  } catch (const ZR_Error& error) {
    EXPECT_EQ(error.message_number(), expected.number);
    EXPECT_EQ(error.function_text(), expected.function);
    EXPECT_EQ(error.detail_text(), expected.detail);
    EXPECT_EQ(error.revision_text(), expected.revision);
  }
  // Switched off before counting and before the next case, so later creations succeed.
  fault.set(0);
  EXPECT_EQ(corra::testing::live_objects(), before);
}

// The texts passed in leave the capabilities unchanged: media and colour entries are zero, IO
// entries empty, every other part present.
TEST_F(FactoryTest, CapabilitiesAreCompleteAndEmptyWhateverTheTexts) {
  for (const host_char* text : {HT(""), HT("anything"), HT("P0")}) {
    const std::unique_ptr<ZR_Plotter_Capabilities> caps(
        driver.factory->ZD_Create_Plotter_Capabilities(text, text, HT("")));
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
      driver.factory->ZD_Create_Plotter_Configuration(HT(""), HT(""), HT("")));
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(config->get_media_configuration());
  EXPECT_TRUE(config->get_io_configuration());
  EXPECT_TRUE(config->get_phys_pen_configuration());
  EXPECT_TRUE(config->get_res_color_mem_configuration());
  EXPECT_TRUE(config->get_init_term_configuration());
  EXPECT_TRUE(config->get_custom_configuration());
}

// Each case makes one creation or allocation fail and names the error its constructor must throw.
TEST_F(FactoryTest, ConstructionWithAPartMissingThrowsAndLeavesNothingBehind) {
  using enum Construction;
  constexpr auto creation = Fault::kFactoryCreation;
  constexpr auto allocation = Fault::kObjectAllocation;
  struct Case {
    Construction what;
    Fault fault;
    HostError error;
  };
  const Case cases[] = {
      // The eight sub-capabilities, in the order they are made.
      {kCapabilities, {creation, 1}, {100, kCapsConstructor, HT("pMediaCaps"), kCapsRevision}},
      {kCapabilities, {creation, 2}, {100, kCapsConstructor, HT("pIOCaps"), kCapsRevision}},
      {kCapabilities, {creation, 3}, {100, kCapsConstructor, HT("pPhysPenCaps"), kCapsRevision}},
      {kCapabilities, {creation, 4}, {100, kCapsConstructor, HT("pRasterCaps"), kCapsRevision}},
      {kCapabilities, {creation, 5}, {100, kCapsConstructor, HT("pLinetypeCaps"), kCapsRevision}},
      {kCapabilities, {creation, 6}, {100, kCapsConstructor, HT("pRCMCaps"), kCapsRevision}},
      {kCapabilities, {creation, 7}, {100, kCapsConstructor, HT("pInitTermCaps"), kCapsRevision}},
      {kCapabilities, {creation, 8}, {100, kCapsConstructor, HT("pCustomCaps"), kCapsRevision}},
      // The six sub-configurations.
      {kConfiguration, {creation, 1}, {100, kConfigConstructor, HT("pMediaCfg"), kConfigRevision}},
      {kConfiguration, {creation, 2}, {100, kConfigConstructor, HT("pIOCfg"), kConfigRevision}},
      {kConfiguration,
       {creation, 3},
       {100, kConfigConstructor, HT("pPhysPenCfg"), kConfigRevision}},
      {kConfiguration, {creation, 4}, {100, kConfigConstructor, HT("pRCMCfg"), kConfigRevision}},
      {kConfiguration,
       {creation, 5},
       {100, kConfigConstructor, HT("pInitTermCfg"), kConfigRevision}},
      {kConfiguration, {creation, 6}, {100, kConfigConstructor, HT("pCustomCfg"), kConfigRevision}},
      // The private factory of each constructor, allocated right after the object itself.
      {kCapabilities, {allocation, 2}, {100, kCapsConstructor, HT("pCF"), kCapsRevision}},
      {kConfiguration, {allocation, 2}, {100, HT("rasterplcfg"), HT("pCF"), kConfigRevision}},
      // A definition: its own class factory; then meta capabilities, model and family; the
      // first part of its capabilities and of its configuration; the two shoeboxes.
      {kDefinition, {allocation, 2}, {100, HT("rasterpldef"), HT("m_cf"), kDefinitionRevision}},
      {kDefinition,
       {creation, 1},
       {100, kInitMetaCaps, HT("pmeta_pmodel_pfamily"), kDefinitionRevision}},
      {kDefinition,
       {creation, 3},
       {100, kInitMetaCaps, HT("pmeta_pmodel_pfamily"), kDefinitionRevision}},
      {kDefinition, {creation, 4}, {100, kCapsConstructor, HT("pMediaCaps"), kCapsRevision}},
      {kDefinition, {creation, 12}, {100, kConfigConstructor, HT("pMediaCfg"), kConfigRevision}},
      {kDefinition, {creation, 18}, {100, HT("rasterpldef"), HT("shoebox"), kDefinitionRevision}},
      {kDefinition, {creation, 19}, {100, HT("rasterpldef"), HT("shoebox"), kDefinitionRevision}},
  };
  // The trace reads, for example, "definition, creation 12".
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << name_of(c.what) << ", "
                 << (c.fault.kind == creation ? "creation " : "allocation ") << c.fault.nth);
    expect_host_error(driver, c.what, c.fault, c.error);
  }
}

// When allocation 1, the object itself, fails, each creator returns null instead of throwing.
TEST_F(FactoryTest, CreatorsGiveAnEmptyPointerWhenTheObjectCannotBeAllocated) {
  corra::testing::fail_object_allocation(1);
  EXPECT_EQ(driver.factory->ZD_Create_Plotter_Capabilities(HT(""), HT(""), HT("")), nullptr);
  corra::testing::fail_object_allocation(1);
  EXPECT_EQ(driver.factory->ZD_Create_Plotter_Configuration(HT(""), HT(""), HT("")), nullptr);
  corra::testing::fail_object_allocation(1);
  EXPECT_EQ(driver.factory->ZD_Create_Plotter_Definition(driver.handler), nullptr);
  corra::testing::fail_object_allocation(1);
  EXPECT_EQ(driver.factory->ZD_Create_Caps_Loader(driver.handler), nullptr);
}

// For each construction, every allocation from the second to the sixtieth fails in turn, and the
// error each failure gives is checked.
TEST_F(FactoryTest, HostErrorsOfTheSettersCarryTheConstructorOnTheirTrail) {
  // Every allocation of a construction fails in turn: the driver's own errors (100) carry no
  // trail; the host's errors of the base's setters, which copy what they are given, carry the
  // constructor's name. Nothing is left behind either way.
  struct Case {
    std::function<void()> create;
    const host_char* constructor;
  };
  const std::vector<Case> cases = {
      {[&] {
         std::unique_ptr<ZR_Plotter_Capabilities>(
             driver.factory->ZD_Create_Plotter_Capabilities(HT(""), HT(""), HT("")));
       },
       HT("ZR_RASTER_Plotter_Capabilities::ZR_RASTER_Plotter_Capabilities")},
      {[&] {
         std::unique_ptr<ZR_Plotter_Configuration>(
             driver.factory->ZD_Create_Plotter_Configuration(HT(""), HT(""), HT("")));
       },
       HT("ZR_RASTER_Plotter_Configuration::ZR_RASTER_Plotter_Configuration")},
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
        // Message 100 is the driver's own error, with an empty trail. Any other number is a
        // setter's error, with only the constructor's name on its trail.
        if (error.message_number() == 100) {
          EXPECT_TRUE(error.trail().empty());
        } else {
          ++setter_errors;
          ASSERT_EQ(error.trail().size(), 1u);
          EXPECT_EQ(error.trail().front(), c.constructor);
        }
      }
      // Switched off before counting, so the count is not taken while allocations are still
      // failing.
      corra::testing::fail_object_allocation(0);
      EXPECT_EQ(corra::testing::live_objects(), before);
    }
    // At least one setter error shows that the loop reached the setters at all.
    EXPECT_GT(setter_errors, 0);
  }
}

// Loading fills the capabilities from the capability file: four media sources, some colour entries
// and the IO entry (5, 4).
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

// The file is removed after the definition was built, so only Load meets the missing file; it must
// return false and add no IO entry.
TEST_F(FactoryTest, LoaderWhoseBaseFailsAddsNothing) {
  const std::unique_ptr<ZR_Caps_Loader> loader(
      driver.factory->ZD_Create_Caps_Loader(driver.handler));
  const auto definition = driver.definition();
  tree.remove(tree.capability_file_relative());
  EXPECT_FALSE(loader->Load(definition, ZR_LOAD_ALL));
  EXPECT_TRUE(
      definition->get_plotter_capabilities()->get_io_capabilities()->get_io_entries().empty());
}

// For each colour entry, only a bitonal one may rewrite the palette, and the copy sharing its data
// must keep the old colour.
TEST_F(FactoryTest, TrueDeviceColoursOnlyForBitonalEntries) {
  const std::unique_ptr<ZR_Caps_Loader> loader(
      driver.factory->ZD_Create_Caps_Loader(driver.handler));
  const auto definition = driver.definition();
  ASSERT_TRUE(loader->Load(definition, ZR_LOAD_ALL));
  const auto entries = definition->get_plotter_capabilities()->get_res_color_mem_capabilities();
  const auto rcm = definition->get_plotter_configuration()->get_res_color_mem_configuration();

  // An empty palette pointer gives false.
  EXPECT_FALSE(definition->get_true_device_colors(ZR_Smart_Pointer<ZR_Palette>()));
  for (int i = 0; i < entries->get_entry_count(); ++i) {
    SCOPED_TRACE(i);
    // The configuration's current index selects which entry get_true_device_colors judges.
    rcm->set_current_index(i);
    const ZR_Smart_Pointer<ZR_Palette> palette(new ZR_Palette);
    palette->set_entry(0, 0xFF123456u);
    const ZR_Palette sharing(*palette);  // shares the colour data until one of them writes
    const bool bitonal = entries->get_entry(i)->get_color_system() == ZR_COLOR_BITONAL;
    EXPECT_EQ(definition->get_true_device_colors(palette), bitonal);
    EXPECT_EQ(palette->get_entry(0), bitonal ? 0xFF000000u : 0xFF123456u);
    EXPECT_EQ(sharing.get_entry(0), 0xFF123456u);
  }
}

}  // namespace
}  // namespace lindram::test
