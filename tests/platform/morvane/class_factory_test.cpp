/*
 * Tests the standard plotter class factory. Each creator returns a new object that the caller
 * deletes, and the caps loader creator answers null. New capabilities and configurations have no
 * parts. morvane::testing::fail_factory_creation makes one creator call fail, counted over every
 * factory. corra::testing::fail_object_allocation makes each creator answer null instead of
 * throwing. creators lists every object-making creator with a name, so two tests go through the
 * same set.
 */
#include "platform/morvane/zr_std_plotter_class_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "no_leaks.h"
#include "platform/morvane/testing.h"
#include "platform/morvane/zr_caps_loader.h"
#include "platform/morvane/zr_plotter_io.h"
#include "platform/morvane/zr_std_boolean_custom_data.h"
#include "platform/morvane/zr_std_long_custom_data.h"
#include "platform/morvane/zr_std_plotter_capabilities.h"
#include "platform/morvane/zr_std_plotter_configuration.h"
#include "platform/morvane/zr_std_plotter_definition.h"
#include "platform/release/host_text.h"

namespace {

using ClassFactory = NoLeaks;

// Every creator that makes an object, as the host calls it.
std::vector<std::pair<const char*, std::function<ZR_Object*(const ZR_Plotter_Class_Factory&)>>>
creators() {
  // An empty error handler, captured by value for the IO and Definition creators.
  ZR_Smart_Pointer<ZR_Error_Handler> none;
  return {
      {"Long", [](auto& f) { return f.ZD_Create_Long_Custom_Data(); }},
      {"Boolean", [](auto& f) { return f.ZD_Create_Boolean_Custom_Data(); }},
      {"Custom capability", [](auto& f) { return f.ZD_Create_Custom_Capability(); }},
      {"Custom capabilities", [](auto& f) { return f.ZD_Create_Custom_Capabilities(); }},
      {"Custom item", [](auto& f) { return f.ZD_Create_Custom_Config_Item(); }},
      {"Custom items", [](auto& f) { return f.ZD_Create_Custom_Configurations(); }},
      {"InitTerm caps", [](auto& f) { return f.ZD_Create_InitTerm_Capabilities(); }},
      {"InitTerm cfg", [](auto& f) { return f.ZD_Create_InitTerm_Configuration(); }},
      {"IO caps", [](auto& f) { return f.ZD_Create_Plotter_IO_Capabilities(); }},
      {"IO cfg", [](auto& f) { return f.ZD_Create_Plotter_IO_Configuration(); }},
      {"IO", [none](auto& f) { return f.ZD_Create_Plotter_IO(none); }},
      {"Linetype", [](auto& f) { return f.ZD_Create_Linetype_Capabilities(); }},
      {"Media caps", [](auto& f) { return f.ZD_Create_Media_Capabilities(); }},
      {"Media cfg", [](auto& f) { return f.ZD_Create_Media_Configuration(); }},
      {"Model", [](auto& f) { return f.ZD_Create_Model(); }},
      {"Family", [](auto& f) { return f.ZD_Create_Family(); }},
      {"Meta", [](auto& f) { return f.ZD_Create_Meta_Capabilities(); }},
      {"Pen caps", [](auto& f) { return f.ZD_Create_Pen_Capabilities(); }},
      {"Pen cfg", [](auto& f) { return f.ZD_Create_Pen_Configuration(); }},
      {"Raster", [](auto& f) { return f.ZD_Create_Raster_Capabilities(); }},
      {"RCM caps", [](auto& f) { return f.ZD_Create_ResColorMem_Capabilities(); }},
      {"RCM cfg", [](auto& f) { return f.ZD_Create_ResColorMem_Configuration(); }},
      {"Capabilities",
       [](auto& f) { return f.ZD_Create_Plotter_Capabilities(HT(""), nullptr, HT("x")); }},
      {"Configuration",
       [](auto& f) { return f.ZD_Create_Plotter_Configuration(nullptr, HT(""), HT("")); }},
      {"Definition", [none](auto& f) { return f.ZD_Create_Plotter_Definition(none); }},
      {"Shoebox", [](auto& f) { return f.ZD_Create_Shoebox(); }},
      {"Lindram shoebox", [](auto& f) { return f.ZD_Create_Lindram_Shoebox(); }},
  };
}

// The unique_ptr deletes each object at the end of its loop pass, so every creator must hand over
// ownership.
TEST_F(ClassFactory, EveryCreatorMakesAnObjectTheCallerOwns) {
  const ZR_Std_Plotter_Class_Factory factory;
  for (const auto& [name, create] : creators()) {
    SCOPED_TRACE(name);
    std::unique_ptr<ZR_Object> object(create(factory));
    EXPECT_NE(object, nullptr);
  }
  // The caps loader creator, given an empty handler, answers null.
  EXPECT_EQ(factory.ZD_Create_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler>()), nullptr);
}

// Empty strings are accepted, and neither object has media capabilities or a custom configuration
// yet.
TEST_F(ClassFactory, NewCapabilitiesAndConfigurationAreEmpty) {
  const ZR_Std_Plotter_Class_Factory factory;
  std::unique_ptr<ZR_Plotter_Capabilities> caps(
      factory.ZD_Create_Plotter_Capabilities(HT(""), HT(""), HT("")));
  std::unique_ptr<ZR_Plotter_Configuration> config(
      factory.ZD_Create_Plotter_Configuration(HT(""), HT(""), HT("")));
  EXPECT_FALSE(caps->get_media_capabilities());
  EXPECT_FALSE(config->get_custom_configuration());
}

TEST_F(ClassFactory, TheNthCreatorCallOfAnyFactoryFails) {
  const ZR_Std_Plotter_Class_Factory first;
  const ZR_Std_Plotter_Class_Factory second;
  // The count runs over every factory. Calls a and b pass, c is the third and fails, and d after
  // it succeeds again.
  morvane::testing::fail_factory_creation(3);
  std::unique_ptr<ZR_Object> a(first.ZD_Create_Model());
  std::unique_ptr<ZR_Object> b(second.ZD_Create_Family());
  std::unique_ptr<ZR_Object> c(first.ZD_Create_Meta_Capabilities());
  std::unique_ptr<ZR_Object> d(second.ZD_Create_Meta_Capabilities());
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_NE(d, nullptr);
}

TEST_F(ClassFactory, EveryCreatorAnswersNullWhenAllocationFails) {
  const ZR_Std_Plotter_Class_Factory factory;
  for (const auto& [name, create] : creators()) {
    SCOPED_TRACE(name);
    // Armed again before each creator, so for every creator the first allocation fails and the
    // creator answers null.
    corra::testing::fail_object_allocation(1);
    EXPECT_EQ(create(factory), nullptr);
  }
}

}  // namespace
