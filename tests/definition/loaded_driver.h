// A staged driver loaded with its class factory, as the host holds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/corra/zr_error_handler.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "tests/definition/staged_tree.h"

namespace lindram::test {

struct LoadedDriver {
  explicit LoadedDriver(const StagedTree& tree)
      : library(tree.load()), factory(library ? library->create_class_factory() : nullptr) {}

  ZR_Smart_Pointer<ZR_Plotter_Definition> definition() const {
    return ZR_Smart_Pointer<ZR_Plotter_Definition>(factory->ZD_Create_Plotter_Definition(handler));
  }

  // The library outlives the factory made from it.
  std::unique_ptr<host::Driver_Library> library;
  std::unique_ptr<ZR_Plotter_Class_Factory> factory;
  ZR_Smart_Pointer<ZR_Error_Handler> handler{new ZR_Error_Handler(nullptr)};
};

}  // namespace lindram::test
