/*
 * Sets up the process-wide state the custom properties dialogs read, so each test can run them
 * in-process on the staged driver, and restores it afterwards. The constructor loads the staged
 * library and its class factory. It makes the language resources MFC's resource handle and points
 * the temporary path at C:\temp\. It then resets the committed flag, Paper Config values, paper
 * slot and working folder. The destructor puts back the module instance, then the resource handle,
 * then the temporary path, reversing the constructor's order.
 */
#include "tests/settings/dialog_fixture.h"

#include <fstream>

#include "host/host_configuration.h"
#include "platform/framework/module_state.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_custom_data.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/modules.h"
#include "platform/win/temp_path.h"
#include "platform/win/text_encoding.h"
#include "settings/custom_item_access.h"
#include "settings/dlg_custom_settings.h"
#include "settings/paper_config_values.h"
#include "settings/settings_committed.h"
#include "settings/working_file.h"
#include "tests/support/release_rules.h"
#include "tests/support/temp_folder.h"

namespace lindram::test {

DialogFixture::DialogFixture() {
  tree.install();
  library = tree.load();
  // factory is declared after library in the header, so it is destroyed first, before the library
  // that created it.
  factory = library->create_class_factory();
  // On failure this handle stays null; the destructor frees only a non-null one.
  resources = LoadLibraryW(win::wide_text(tree.resources_path()).c_str());
  // Saved before the switch so the destructor can hand back the handle that was current before
  // this test.
  previous_resources = AfxGetResourceHandle();
  AfxSetResourceHandle(resources);
  win::set_temp_path_for_testing(u"C:\\temp\\");
  // Writing an empty placeholder makes the temp folder exist in the tree, so the path set just
  // above leads somewhere.
  tree.write(HT("temp\\.keep"), "");
  // The dialogs' process-wide values as a freshly loaded library has them.
  settings::SetSettingsCommitted(0);
  settings::SetPaperConfigValues({});
  settings::SetCurrentPaperSlot(0);
  settings::ClearWorkingFolder();
  // Where the working file lies beside the module, the dialogs run as the driver's, so that
  // the file lands in this test's own tree.
  previous_instance = AfxGetModuleState()->m_hCurrentInstanceHandle;
  if (!release_rules().working_file_in_temp_folder) {
    AfxGetModuleState()->m_hCurrentInstanceHandle =
        GetModuleHandleW(win::wide_text(tree.driver_path()).c_str());
  }
}

DialogFixture::~DialogFixture() {
  AfxGetModuleState()->m_hCurrentInstanceHandle = previous_instance;
  AfxSetResourceHandle(previous_resources);
  if (resources != nullptr) FreeLibrary(resources);
  win::set_temp_path_for_testing(std::nullopt);
}

ZR_Smart_Pointer<ZR_Plotter_Definition> DialogFixture::definition(
    const std::string& settings) const {
  // The header line is prepended here, so an empty argument gives a definition with no saved
  // settings.
  return host::build_definition(
      *factory,
      host::parse_host_configuration("lindram-host-configuration 1\n" + settings, "test.cfg"),
      "test.cfg");
}

std::optional<std::int32_t> DialogFixture::item(const ZR_Plotter_Definition& definition,
                                                host_string_view key) {
  return settings::ItemValue(
      settings::FindCustomItem(*definition.get_plotter_configuration(), key));
}

int DialogFixture::run_custom_properties(
    const ZR_Smart_Pointer<ZR_Plotter_Definition>& definition) {
  CDlgCustomSettings dialog(definition, nullptr);
  // DoModal's INT_PTR is narrowed so results compare directly with IDOK and IDCANCEL.
  return static_cast<int>(dialog.DoModal());
}

void DialogFixture::look(win::WindowView& view) {
  // Only queues the step; view is written when the dialog later runs it, so it must outlive that
  // run.
  agent().step([&view](HWND dialog) { view = win::view_window(dialog); });
}

std::filesystem::path DialogFixture::working_file() const {
  if (release_rules().working_file_in_temp_folder) {
    return *win::drive_folder('C') / "temp" / "tarvo42R63R.px_";
  }
  return tree.linux_path(HT("drivers\\tarvo42R63R.px_"));
}

std::string DialogFixture::working_text() const {
  std::ifstream in(working_file(), std::ios::binary);
  // A missing file gives an empty string, because the unopened stream yields no characters.
  return {std::istreambuf_iterator<char>(in), {}};
}

const win::ControlView& control(const win::WindowView& view, int id) {
  for (const auto& c : view.controls) {
    if (c.id == id) return c;
  }
  // ADD_FAILURE does not stop the test, so a default control is returned for the caller to read
  // on.
  ADD_FAILURE() << "no control " << id << " in " << win::to_utf8(view.title);
  static const win::ControlView none{};
  return none;
}

}  // namespace lindram::test
