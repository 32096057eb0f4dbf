// Copies the loader tests' modules into a temporary drive C: and records what their entries
// are called with.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/types.h"
#include "tests/support/temp_folder.h"

struct EntryCall {
  HINSTANCE module;
  DWORD reason;
};

// What the test module's entry was called with, and what it answers on attach.
std::vector<EntryCall>& entry_calls();
void set_attach_answer(BOOL answer);

class ModuleFixture {
 public:
  ModuleFixture();
  // Copies a built test module ("WinTest.dll", "Plain.dll") to relative (on C:) and returns
  // its Windows path.
  std::u16string install(const char* built_name, std::u16string_view relative) const;
  bool loaded_by_system(std::u16string_view relative) const;

  lindram::test::TempFolder folder;
};
