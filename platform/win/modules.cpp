/*
 * Keeps the process's loaded modules in one table under a recursive lock, each record holding the
 * open library, its Windows path, its file identity, its image and a reference count. LoadLibraryW
 * resolves the path, matches an already loaded file by device and inode, otherwise opens it and
 * runs its entry; FreeLibrary runs the detach and removes the record on the last reference.
 * Records leave the table through take, so a module is unloaded only after the table is
 * consistent. The other functions look records up by handle, and a thread-local string keeps why
 * the last load on the thread failed.
 */
#include "platform/win/modules.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/win/drives.h"
#include "platform/win/failure_countdown.h"
#include "platform/win/last_error.h"
#include "platform/win/module_lookup.h"

// The record of a loaded module; an HMODULE points at one.
struct HINSTANCE__ {
  // Closes the library with dlclose when the record is destroyed.
  win::detail::Library library;
  std::u16string windows_path;
  dev_t device;
  // Device and inode identify the file, so two paths to the same file share one record.
  ino_t inode;
  const win::ModuleImage* image;
  // References from LoadLibraryW; the record is removed when FreeLibrary brings this to 0.
  unsigned count;
};

namespace {

// The loader lock: held while an entry runs, which may load or free further modules.
struct ModuleTable {
  // Recursive because an entry running under the lock may call LoadLibraryW or FreeLibrary again
  // on the same thread.
  std::recursive_mutex mutex;
  std::vector<std::unique_ptr<HINSTANCE__>> modules;
};

ModuleTable& table() {
  static ModuleTable modules;
  return modules;
}

// Per thread, so one thread's load does not overwrite the reason another thread reads.
thread_local std::string load_error;

// The test switch of win::testing::fail_load_for_memory.
struct Load_Failure {
  std::mutex lock;
  std::u16string file_name;
  win::Failure_Countdown countdown;
};

Load_Failure& load_failure() {
  static Load_Failure failure;
  return failure;
}

// Folds only ASCII A to Z, e.g. u'D' to u'd'; other characters stay as they are.
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool injected_load_failure(std::u16string_view windows_path) {
  Load_Failure& failure = load_failure();
  const std::scoped_lock guard(failure.lock);
  if (failure.file_name.empty()) return false;
  // Compares only the last path part, e.g. "C:\mods\Eng.DLL" gives "Eng.DLL", matched against the
  // switch's name without regard to ASCII case.
  const std::size_t slash = windows_path.find_last_of(u"\\/");
  const std::u16string_view name =
      slash == std::u16string_view::npos ? windows_path : windows_path.substr(slash + 1);
  const bool named =
      std::equal(name.begin(), name.end(), failure.file_name.begin(), failure.file_name.end(),
                 [](char16_t a, char16_t b) { return lower(a) == lower(b); });
  // The countdown is asked only for a matching name, so loads of other modules do not use up its
  // count.
  return named && failure.countdown.fails();
}

std::optional<std::u16string>& program_file() {
  static std::optional<std::u16string> path;
  return path;
}

HINSTANCE__* find(HMODULE module) {
  for (const auto& record : table().modules) {
    if (record.get() == module) return record.get();
  }
  return nullptr;
}

// Takes the record out of the table; the caller unloads the module by dropping it, after the
// table is consistent again (unloading runs the module's destructors, which may load or free).
std::unique_ptr<HINSTANCE__> take(HINSTANCE__* record) {
  auto& modules = table().modules;
  const auto found = std::find_if(modules.begin(), modules.end(),
                                  [record](const auto& item) { return item.get() == record; });
  // The caller passes a record in the table, so found is never the end.
  std::unique_ptr<HINSTANCE__> owned = std::move(*found);
  modules.erase(found);
  return owned;
}

bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

// The Windows path as given, made absolute against the current directory, with backslashes.
std::optional<std::u16string> absolute_windows_path(std::u16string_view path) {
  std::u16string result;
  // A path with a drive letter is kept as given, including "C:a.dll".
  if (path.size() >= 2 && path[1] == u':') {
    result = path;
  } else {
    std::error_code error;
    const std::u16string current = win::to_windows_path(std::filesystem::current_path(error));
    if (error) return std::nullopt;
    if (!path.empty() && is_separator(path[0])) {
      // A rooted path takes the current drive: "\mods\a.dll" with current directory "C:\work"
      // gives "C:\mods\a.dll".
      result = current.substr(0, 2) + std::u16string(path);
    } else {
      result = current;
      // "a.dll" from "C:\work" gives "C:\work\a.dll"; no separator is doubled when the current
      // directory is a drive root.
      if (!is_separator(result.back())) result += u'\\';
      result += path;
    }
  }
  std::replace(result.begin(), result.end(), u'/', u'\\');
  return result;
}

DWORD copy_truncated(std::u16string_view name, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A name that fits with its terminator: "abc" with size 4 copies 3 characters and answers 3.
  if (name.size() < size) {
    name.copy(buffer, name.size());
    buffer[name.size()] = u'\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(name.size());
  }
  // Otherwise it truncates: "abc" with size 3 copies "ab" and a terminator and answers 3, the
  // size, with ERROR_INSUFFICIENT_BUFFER.
  name.copy(buffer, size - 1);
  buffer[size - 1] = u'\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

}  // namespace

HMODULE LoadLibraryW(const WCHAR* path) {
  // Cleared on each call, so a successful load leaves last_load_error empty.
  load_error.clear();
  if (path == nullptr || path[0] == u'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::optional<std::u16string> windows_path = absolute_windows_path(path);
  const std::optional<std::string> linux_path = win::to_linux_path(path);
  if (!windows_path || !linux_path) {
    load_error = "no drive maps the path";
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  struct stat status {};
  // A directory or other file that is not regular fails as not found before the loader is tried.
  if (stat(linux_path->c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    load_error = *linux_path + ": no such file";
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }

  // Held to the end, across the entry call, so no other thread sees or frees a module whose attach
  // is still running.
  std::scoped_lock lock(table().mutex);
  for (const auto& record : table().modules) {
    // A file already loaded only gains a reference; its entry is not called again and the test
    // switch is not consulted.
    if (record->device == status.st_dev && record->inode == status.st_ino) {
      ++record->count;
      SetLastError(ERROR_SUCCESS);
      return record.get();
    }
  }

  bool out_of_memory = false;
  win::detail::Library library;
  if (injected_load_failure(*windows_path)) {
    load_error = *linux_path + ": failed to map segment from shared object (test switch)";
    out_of_memory = true;
  } else {
    library = win::detail::open_library(*linux_path, &load_error, &out_of_memory);
  }
  if (!library) {
    // Prefixed so last_load_error says memory ran out as well as the loader's words.
    if (out_of_memory) load_error = "the memory ran out: " + load_error;
    SetLastError(out_of_memory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const win::ModuleImage* image = win::detail::module_image(library.get());
  auto owned = std::make_unique<HINSTANCE__>(
      HINSTANCE__{std::move(library), *windows_path, status.st_dev, status.st_ino, image, 1});
  HINSTANCE__* record = owned.get();
  // Added before the entry runs, so the entry can already pass its own handle to functions that
  // look it up.
  table().modules.push_back(std::move(owned));

  if (image != nullptr && image->entry != nullptr) {
    BOOL attached = FALSE;
    // An exception leaving the entry fails the load like a refusal. It is caught here, not
    // passed on, because its object may live in the module that is about to be unloaded.
    try {
      attached = image->entry(record, DLL_PROCESS_ATTACH, nullptr);
      if (!attached) load_error = "the module's entry refused the attach";
    } catch (const std::exception& error) {
      load_error = std::string("the module's entry failed: ") + error.what();
    } catch (...) {
      load_error = "the module's entry failed";
    }
    if (!attached) {
      // The system unloads a module whose entry refused the attach without a detach call.
      take(record).reset();
      SetLastError(ERROR_DLL_INIT_FAILED);
      return nullptr;
    }
  }
  SetLastError(ERROR_SUCCESS);
  return record;
}

BOOL FreeLibrary(HMODULE module) {
  std::scoped_lock lock(table().mutex);
  HINSTANCE__* record = find(module);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Unloads only on the last reference; earlier calls just count down and return TRUE.
  if (--record->count == 0) {
    // The record stays findable during the detach, so the entry can still name its module.
    if (record->image != nullptr && record->image->entry != nullptr) {
      // Detach runs while the record is still in the table, before take.
      record->image->entry(record, DLL_PROCESS_DETACH, nullptr);
    }
    take(record).reset();
  }
  return TRUE;
}

HMODULE GetModuleHandleW(const WCHAR* path) {
  // Unlike GetModuleFileNameW, null does not mean the host program here; it finds nothing.
  if (path == nullptr) return nullptr;
  const std::optional<std::string> linux_path = win::to_linux_path(path);
  struct stat status {};
  if (!linux_path || stat(linux_path->c_str(), &status) != 0) return nullptr;
  std::scoped_lock lock(table().mutex);
  for (const auto& record : table().modules) {
    if (record->device == status.st_dev && record->inode == status.st_ino) return record.get();
  }
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  std::scoped_lock lock(table().mutex);
  HINSTANCE__* record = find(module);
  if (record == nullptr || name == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = win::detail::own_symbol(record->library.get(), name);
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  FARPROC function = nullptr;
  // The symbol's address is copied bit for bit into the function pointer type, which needs both to
  // be the same size.
  static_assert(sizeof(function) == sizeof(symbol));
  std::memcpy(&function, &symbol, sizeof(function));
  return function;
}

DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size) {
  if (module == nullptr) {
    {
      std::scoped_lock lock(table().mutex);
      // The lock is held only while the set path is read; without one, the running program's own
      // file is resolved through /proc/self/exe and converted to a Windows path.
      if (program_file()) return copy_truncated(*program_file(), buffer, size);
    }
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return 0;
    }
    return copy_truncated(win::to_windows_path(program), buffer, size);
  }
  std::scoped_lock lock(table().mutex);
  const HINSTANCE__* record = find(module);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return copy_truncated(record->windows_path, buffer, size);
}

namespace win {

const ResourceTable* module_resources(HMODULE module) {
  std::scoped_lock lock(table().mutex);
  const HINSTANCE__* record = find(module);
  // Null for an unknown handle and for a module without an image; otherwise the image's resources
  // pointer, which may itself be null.
  return record != nullptr && record->image != nullptr ? record->image->resources : nullptr;
}

std::string last_load_error() { return load_error; }

void set_program_file(std::optional<std::u16string> windows_path) {
  std::scoped_lock lock(table().mutex);
  program_file() = std::move(windows_path);
}

}  // namespace win

namespace win::testing {

void set_program_file_name(std::u16string windows_path) {
  // An empty path clears the setting instead of storing an empty name.
  if (windows_path.empty()) {
    set_program_file(std::nullopt);
  } else {
    set_program_file(std::move(windows_path));
  }
}

void fail_load_for_memory(std::u16string file_name, int nth) {
  Load_Failure& failure = load_failure();
  const std::scoped_lock guard(failure.lock);
  failure.file_name = std::move(file_name);
  failure.countdown.arm(nth);
}

}  // namespace win::testing
