// The custom properties dialogs run in the test process on a definition of the staged driver,
// with the build's language resources, a temporary drive C: and a scripted user.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/configured_definition.h"
#include "host/driver_library.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_text.h"
#include "platform/win/dialog_input.h"
#include "tests/definition/staged_tree.h"

namespace lindram::test {

class DialogFixture : public testing::Test {
 protected:
  DialogFixture();
  ~DialogFixture() override;

  // A definition of the staged driver with the saved settings (host configuration text without
  // its header line) applied.
  ZR_Smart_Pointer<ZR_Plotter_Definition> definition(const std::string& settings = {}) const;
  // Its custom item's value, or nullopt.
  static std::optional<std::int32_t> item(const ZR_Plotter_Definition& definition,
                                          host_string_view key);

  // Runs the custom properties dialog on the definition.
  int run_custom_properties(const ZR_Smart_Pointer<ZR_Plotter_Definition>& definition);

  // Queues a look at the dialog; the view lands in `view`.
  void look(win::WindowView& view);
  void input(win::DialogInput input) { tree.agent().input(std::move(input)); }
  ScriptedUserAgent& agent() { return tree.agent(); }

  // The working file in the temporary folder.
  std::filesystem::path working_file() const;
  std::string working_text() const;

  StagedTree tree;
  std::unique_ptr<host::Driver_Library> library;
  std::unique_ptr<ZR_Plotter_Class_Factory> factory;
  HMODULE resources = nullptr;
  HINSTANCE previous_resources = nullptr;
  HINSTANCE previous_instance = nullptr;
};

// The control of an id in a view; fails the test when there is none.
const win::ControlView& control(const win::WindowView& view, int id);

}  // namespace lindram::test
