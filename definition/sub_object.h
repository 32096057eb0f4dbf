// Creation of the sub-objects that the capabilities and configuration constructors hand to
// their bases.
#pragma once

#include <memory>

#include "definition/driver_error.h"

namespace lindram::driver {

// Calls one creator of the factory; an empty result throws error 100 with the given function,
// detail and revision texts. The caller owns (and deletes) what comes back.
template <typename Factory, typename Base, typename Object>
std::unique_ptr<Object> create_sub_object(const Factory& factory, Object* (Base::*creator)() const,
                                          const char16_t* function, const char16_t* detail,
                                          const char16_t* revision) {
  std::unique_ptr<Object> object((factory.*creator)());
  if (!object) throw_error(kMemoryAllocation, function, detail, revision);
  return object;
}

}  // namespace lindram::driver
