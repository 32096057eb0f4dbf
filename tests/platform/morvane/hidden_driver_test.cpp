/*
 * Tests that a library built with hidden visibility works through the host's base classes. Its
 * definition answers virtual calls, passes dynamic_cast to the host's standard class, and is
 * deleted through ZR_Object. Its errors are caught as ZR_Error by value and as ZR_Exception by
 * pointer.
 */
#include "hidden_driver.h"

#include <gtest/gtest.h>

#include "no_leaks.h"
#include "platform/corra/zr_severe_error.h"
#include "platform/morvane/zr_std_plotter_definition.h"
#include "platform/release/host_text.h"

namespace {

using HiddenDriver = NoLeaks;

TEST_F(HiddenDriver, DerivedObjectsAreUsableThroughTheHostClasses) {
  // This pointer holds one reference to the handler, and the definition holds another for as long
  // as it lives.
  ZR_Smart_Pointer<ZR_Error_Handler> handler(new ZR_Error_Handler(nullptr));
  ZR_Smart_Pointer<ZR_Plotter_Definition> definition(
      hidden_driver_create_definition(handler.get()));
  ASSERT_TRUE(definition);
  EXPECT_TRUE(definition->Custom_Config_UI_Available());
  EXPECT_NE(dynamic_cast<ZR_Std_Plotter_Definition*>(definition.get()), nullptr);
  ASSERT_TRUE(definition->get_class_factory());
  // The definition pointer is reset first, so the ZR_Object pointer becomes the last owner and
  // does the deletion.
  ZR_Smart_Pointer<ZR_Object> as_object = definition;
  definition.reset();
  as_object.reset();  // deleted through ZR_Object, the whole definition with its factory
  EXPECT_EQ(handler->reference_count(), 1);
}

TEST_F(HiddenDriver, ErrorsAreCaughtByBaseClass) {
  try {
    hidden_driver_throw_severe();
    ADD_FAILURE() << "no error";
  } catch (const ZR_Error& error) {
    // dynamic_cast across the library boundary still recognises the derived type that was thrown.
    EXPECT_NE(dynamic_cast<const ZR_Severe_Error*>(&error), nullptr);
    EXPECT_TRUE(error.revision_text() == HT("$Workfile: hidden $"));
  }
  try {
    hidden_driver_throw_pointer();
    ADD_FAILURE() << "no error";
  } catch (ZR_Exception* thrown) {
    // Takes ownership of the thrown pointer, so the error is deleted when owned leaves scope.
    const ZR_Exception_Owner owned = ZR_Take_Exception(thrown);
    EXPECT_EQ(owned->message_number(), 1001);
  }
}

}  // namespace
