// Loading and unloading modules by Windows path, with their entry called as the system does.
#pragma once

#include <optional>
#include <string>

#include "platform/win/module_image.h"
#include "platform/win/types.h"

// Loads the module at a Windows path (drive letter or relative to the current directory) and
// calls its entry with DLL_PROCESS_ATTACH. Loading a module that is already loaded returns the
// same handle and adds a reference. Null when the file is missing or not a module
// (ERROR_MOD_NOT_FOUND), when the memory ran out while it was loaded (ERROR_NOT_ENOUGH_MEMORY), or
// when its entry refuses the attach (ERROR_DLL_INIT_FAILED; the module is then unloaded without a
// detach call).
HMODULE LoadLibraryW(const WCHAR* path);

// Removes one reference; the last one calls the entry with DLL_PROCESS_DETACH and unloads.
BOOL FreeLibrary(HMODULE module);

FARPROC GetProcAddress(HMODULE module, const char* name);

// The handle of a module that is loaded from the file at a Windows path, without adding a
// reference; null when that file is not loaded.
HMODULE GetModuleHandleW(const WCHAR* path);

// The module's full Windows path as it was loaded (null: the host program). When the name does
// not fit, size-1 characters and a terminator are copied and size is returned.
DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size);

namespace win {

// The resources of a loaded module; null for the host program, for a module without resources
// and for a handle that is not a loaded module.
const ResourceTable* module_resources(HMODULE module);

// Tests: the Windows path that GetModuleFileNameW(null) gives for the host program in place of
// the running program's own file; nullopt restores that.
void set_program_file(std::optional<std::u16string> windows_path);

// Why the last LoadLibraryW on this thread failed, in the system loader's words; empty after a
// successful load.
std::string last_load_error();

}  // namespace win

namespace win::testing {

// Makes GetModuleFileNameW(null) answer this Windows path as the host program's full name, so
// that a test can place the host program's folder on its own drive; empty restores the
// process's own executable. The same setting as win::set_program_file.
void set_program_file_name(std::u16string windows_path);

// Makes the nth next LoadLibraryW of a module that is not loaded yet and whose file name (the
// last part of its path, in any case) is `file_name` fail as when the memory runs out while it
// is loaded (1: the very next); 0 or less disarms it.
void fail_load_for_memory(std::u16string file_name, int nth);

}  // namespace win::testing
