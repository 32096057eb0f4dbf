// Creation of the sub-objects that the capabilities and configuration constructors hand to
// their bases.
#pragma once

#include <memory>

#include "definition/driver_error.h"
#include "definition/raster_class_factory.h"
#include "platform/corra/zr_exception.h"
#include "platform/release/host_text.h"

namespace lindram::driver {

// Calls one creator of the factory; an empty result throws error 100 with the given function,
// detail and revision texts. The caller owns (and deletes) what comes back.
template <typename Factory, typename Base, typename Object>
std::unique_ptr<Object> create_sub_object(const Factory& factory, Object* (Base::*creator)() const,
                                          const host_char* function, const host_char* detail,
                                          const host_char* revision) {
  std::unique_ptr<Object> object((factory.*creator)());
  if (!object) throw_error(kMemoryAllocation, function, detail, revision);
  return object;
}

// The constructor's own class factory; when it cannot be made, error 100 "pCF" with the given
// function and revision texts.
inline std::unique_ptr<ZR_RASTER_Plotter_Class_Factory> create_private_factory(
    const host_char* function, const host_char* revision) {
  std::unique_ptr<ZR_RASTER_Plotter_Class_Factory> factory(new ZR_RASTER_Plotter_Class_Factory);
  if (!factory) throw_error(kMemoryAllocation, function, HT("pCF"), revision);
  return factory;
}

// Hands the sub-objects to the base; a host error of its setters passes on with the
// constructor's name on its trail.
template <typename HandOver>
void hand_over_with_trail(const host_char* constructor, HandOver hand_over) {
  try {
    hand_over();
  } catch (ZR_Exception& error) {
    error.add_to_trail(constructor);
    throw;
  }
}

}  // namespace lindram::driver
