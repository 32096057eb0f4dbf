/*
 * Provides the functions of a driver-like library, built with hidden visibility. One creates a
 * plotter definition of a local subclass that installs a standard class factory; two others throw
 * a ZR_Severe_Error by value and a ZR_Error by pointer. hidden_driver_test.cpp checks that the
 * host can use all of these through its base classes.
 */
#include "hidden_driver.h"

#include "platform/corra/zr_severe_error.h"
#include "platform/morvane/zr_std_plotter_class_factory.h"
#include "platform/morvane/zr_std_plotter_definition.h"
#include "platform/release/host_text.h"

namespace {

class Driver_Definition final : public ZR_Std_Plotter_Definition {
 public:
  explicit Driver_Definition(ZR_Smart_Pointer<ZR_Error_Handler> handler)
      : ZR_Std_Plotter_Definition(handler) {
    // m_cf is the base class's factory member; the test finds it through get_class_factory.
    m_cf = new ZR_Std_Plotter_Class_Factory;
  }
  ~Driver_Definition() override = default;

  // ZR_Plotter_Definition
  bool Custom_Config_UI_Available() override { return true; }
};

}  // namespace

ZR_Plotter_Definition* hidden_driver_create_definition(ZR_Error_Handler* handler) {
  // The handler is wrapped in a smart pointer. The test checks that its reference count returns to
  // 1 once the definition is deleted.
  return new Driver_Definition(ZR_Smart_Pointer<ZR_Error_Handler>(handler));
}

void hidden_driver_throw_severe() {
  throw ZR_Severe_Error(nullptr, 1000, HT("driver"), HT("detail"), HT("$Workfile: hidden $"));
}

void hidden_driver_throw_pointer() {
  // Thrown as a heap pointer; the catcher takes ownership of it through ZR_Take_Exception.
  throw new ZR_Error(nullptr, 1001, HT("QV_Object::load"), HT("x.DRC"), nullptr);
}
