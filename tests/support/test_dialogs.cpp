/*
 * Loads TestDialogs.dll from the test dialogs folder. It is loaded once per program and the same
 * handle is returned after that; a failed load aborts with the loader's error.
 */
#include "tests/support/test_dialogs.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win/drives.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"
#include "test_paths.h"

namespace lindram::test {

HMODULE test_dialogs() {
  // The function-local static runs the loader on the first call only.
  static const HMODULE module = [] {
    const std::u16string path = win::to_windows_path(LINDRAM_TEST_DIALOGS_DIR "/TestDialogs.dll");
    HMODULE loaded = LoadLibraryW(path.c_str());
    if (loaded == nullptr) {
      std::fprintf(stderr, "TestDialogs.dll does not load: %s\n", win::last_load_error().c_str());
      std::abort();
    }
    return loaded;
  }();
  return module;
}

}  // namespace lindram::test
