/*
 * Backs the loader tests. `win_test_entry_hook` records each entry call in `entry_calls` and
 * answers attach with `attach_answer`. `ModuleFixture` resets both on construction, copies built
 * modules into its temporary folder with `install`, and asks the host loader whether a file is
 * mapped with `loaded_by_system`.
 */
#include "tests/platform/win/module_fixture.h"

#include <dlfcn.h>

#include "platform/win/module_image.h"
#include "test_paths.h"

// C linkage and default visibility let the hook be resolved by its plain name from outside the
// test program.
extern "C" __attribute__((visibility("default"))) BOOL win_test_entry_hook(HINSTANCE module,
                                                                           DWORD reason);

namespace {

// Attach answer shared by every load; the fixture constructor sets it back to TRUE.
BOOL attach_answer = TRUE;

}  // namespace

std::vector<EntryCall>& entry_calls() {
  static std::vector<EntryCall> calls;
  return calls;
}

void set_attach_answer(BOOL answer) { attach_answer = answer; }

extern "C" BOOL win_test_entry_hook(HINSTANCE module, DWORD reason) {
  entry_calls().push_back({module, reason});
  // Only the attach answer can be changed; every other reason gets TRUE.
  return reason == DLL_PROCESS_ATTACH ? attach_answer : TRUE;
}

ModuleFixture::ModuleFixture() {
  // Each test starts with no recorded calls and attaching accepted.
  entry_calls().clear();
  set_attach_answer(TRUE);
}

std::u16string ModuleFixture::install(const char* built_name, std::u16string_view relative) const {
  const auto target = folder.linux_path(relative);
  std::filesystem::create_directories(target.parent_path());
  // `copy_file` with default options throws if the target exists, so one fixture can install to a
  // given relative path only once.
  std::filesystem::copy_file(std::filesystem::path(WIN_TEST_MODULE_DIR) / built_name, target);
  return folder.windows_path(relative);
}

bool ModuleFixture::loaded_by_system(std::u16string_view relative) const {
  // `RTLD_NOLOAD` returns a handle only when the file is already mapped and does not load it. The
  // handle still counts as a reference, which `dlclose` gives back.
  void* handle = dlopen(folder.linux_path(relative).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}
