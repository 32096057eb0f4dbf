// The host's entry to the custom properties, through the staged driver as the host calls it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/configured_definition.h"
#include "platform/framework/c_wnd.h"
#include "platform/framework/module_state.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_text.h"
#include "platform/vomra/help.h"
#include "platform/win/dialog_input.h"
#include "platform/win/message_box.h"
#include "platform/win/messages.h"
#include "platform/win/temp_path.h"
#include "platform/win/window.h"
#include "tests/definition/loaded_driver.h"
#include "tests/support/release_rules.h"

namespace lindram::test {
namespace {

using win::DialogInput;

// The fixture stages and installs the driver, loads it, builds a definition the way the host does
// and opens a visible popup standing for the host's window. Members initialise in declaration
// order, so the tree is installed before the driver is loaded from it.
class CustomConfigure : public testing::Test {
 protected:
  CustomConfigure() { win::set_temp_path_for_testing(u"C:\\"); }
  ~CustomConfigure() override {
    DestroyWindow(host);
    win::set_temp_path_for_testing(std::nullopt);
  }

  StagedTree tree;
  // The comma expression runs install() during member initialisation, before driver below is
  // constructed from the same tree.
  const bool installed = (tree.install(), true);
  LoadedDriver driver{tree};
  // As the host makes it: capabilities loaded, the configuration at their defaults.
  ZR_Smart_Pointer<ZR_Plotter_Definition> definition =
      host::build_definition(*driver.factory, host::Host_Configuration{}, "test.cfg");
  // CustomConfigure must disable this window while its dialog runs and enable it again afterwards;
  // the destructor destroys it.
  HWND host = CreateWindowExW(0, u"LindramHost", u"Lindram", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                              nullptr, nullptr, nullptr, nullptr);
};

TEST_F(CustomConfigure, TrueOnlyForOkAndTheHostsWindowIsGivenBack) {
  const struct {
    const char* name;
    DialogInput input;
    bool result;
  } cases[] = {
      {"OK", DialogInput::click(IDOK), true},
      {"Enter", DialogInput::press(VK_RETURN), true},
      {"Cancel", DialogInput::click(IDCANCEL), false},
      {"Escape", DialogInput::press(VK_ESCAPE), false},
      {"close box", DialogInput::close(), false},
  };
  // Taken once, so every case checks that CustomConfigure gives back each reference it took.
  const int references = definition->reference_count();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool host_disabled_meanwhile = false;
    // The step callback runs while the dialog is up, so it sees the host window's state at that
    // moment.
    tree.agent().step([&](HWND) { host_disabled_meanwhile = IsWindowEnabled(host) == FALSE; });
    tree.agent().input(c.input);
    EXPECT_EQ(definition->CustomConfigure(host), c.result);
    EXPECT_TRUE(host_disabled_meanwhile);
    EXPECT_TRUE(IsWindow(host));
    EXPECT_TRUE(IsWindowEnabled(host));
    // No permanent CWnd may stay attached to the host's handle once the call returns.
    EXPECT_EQ(CWnd::FromHandlePermanent(host), nullptr);
    EXPECT_EQ(definition->reference_count(), references);
  }
}

TEST_F(CustomConfigure, AnErrorPassingThroughLeavesEverythingAsItWas) {
  const int references = definition->reference_count();
  AFX_MODULE_STATE* const state = AfxGetModuleState();
  // The throw comes from inside the running dialog; it must reach the caller with module state,
  // host window and references restored.
  tree.agent().step([](HWND) { throw std::runtime_error("the host's error"); });
  EXPECT_THROW(definition->CustomConfigure(host), std::runtime_error);
  EXPECT_EQ(AfxGetModuleState(), state);
  EXPECT_TRUE(IsWindowEnabled(host));
  EXPECT_EQ(CWnd::FromHandlePermanent(host), nullptr);
  EXPECT_EQ(definition->reference_count(), references);
}

TEST_F(CustomConfigure, HelpOpensTheBuildsHelpFileAndF1NothingElse) {
  vomra::clear_help_calls();
  // Inputs are queued and played in order: control 1003, then F1, then Cancel so that the dialog
  // closes and CustomConfigure returns.
  tree.agent().input(DialogInput::click(1003));
  tree.agent().input(DialogInput::press(VK_F1));
  tree.agent().input(DialogInput::click(IDCANCEL));
  definition->CustomConfigure(host);
  // WinHelp hosts also answer F1, with a popup of the focused item's context.
  const auto calls = vomra::help_calls();
  const ReleaseRules& rules = release_rules();
  // HTML Help builds expect only the button's call. WinHelp builds expect two, the second being
  // F1's context popup.
  ASSERT_EQ(calls.size(), rules.html_help ? 1u : 2u);
  EXPECT_EQ(calls[0].file, rules.help_file);
  EXPECT_EQ(calls[0].topic, rules.html_help ? HT("html/menu02") : HT("Custom Properties setting"));
  if (!rules.html_help) {
    EXPECT_EQ(calls[1].command, HELP_CONTEXTPOPUP);
  }
}

}  // namespace
}  // namespace lindram::test
