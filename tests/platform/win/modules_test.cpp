/*
 * Checks `LoadLibraryW`, `FreeLibrary`, `GetProcAddress` and `GetModuleFileNameW` against modules
 * copied onto the temporary drive C:. Loads are counted per file however its path is spelled.
 * Attach runs on the first load and detach on the last free, and a refused attach fails the load.
 * The tests cover the error codes for missing, unmapped, invalid and out-of-memory cases, when a
 * loader message counts as memory, how file names are formed and cut to fit caller buffers, and
 * naming the host program.
 */
#include "platform/win/modules.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/module_image.h"
#include "platform/win/module_lookup.h"
#include "platform/win/text_encoding.h"
#include "tests/platform/win/module_fixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC signals the address sanitizer with a macro, Clang through `__has_feature`. When neither says
// so, the value is false.
constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool under_address_sanitizer = true;
#else
constexpr bool under_address_sanitizer = false;
#endif
#else
constexpr bool under_address_sanitizer = false;
#endif

std::u16string file_name(HMODULE module) {
  std::vector<WCHAR> buffer(1024);
  const DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
  // The return value is the count of characters copied, so the string stops there without needing
  // the terminator.
  return std::u16string(buffer.data(), length);
}

class Modules : public ::testing::Test, public ModuleFixture {};

TEST_F(Modules, LoadCallsAttachOnceAndLastFreeCallsDetach) {
  const std::u16string path = install("WinTest.dll", u"drivers\\WinTest.dll");
  HMODULE first = LoadLibraryW(path.c_str());
  ASSERT_NE(first, nullptr) << win::last_load_error();
  // The same file under another spelling returns the same handle and does not attach again.
  HMODULE second = LoadLibraryW(u"c:/drivers/WinTest.dll");  // the same file, spelled otherwise
  EXPECT_EQ(second, first);
  ASSERT_EQ(entry_calls().size(), 1u);
  EXPECT_EQ(entry_calls()[0].module, first);
  EXPECT_EQ(entry_calls()[0].reason, DLL_PROCESS_ATTACH);

  // One reference remains, so there is no detach yet and the file stays mapped.
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(entry_calls().size(), 1u);
  EXPECT_TRUE(loaded_by_system(u"drivers/WinTest.dll"));
  EXPECT_TRUE(FreeLibrary(second));
  ASSERT_EQ(entry_calls().size(), 2u);
  EXPECT_EQ(entry_calls()[1].reason, DLL_PROCESS_DETACH);
  EXPECT_FALSE(loaded_by_system(u"drivers/WinTest.dll"));
  // Once the last reference is gone the handle is invalid.
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Modules, RefusedAttachFailsTheLoadWithoutDetach) {
  const std::u16string path = install("WinTest.dll", u"WinTest.dll");
  set_attach_answer(FALSE);
  // The failed load sets `ERROR_DLL_INIT_FAILED`, gets no detach call and unmaps the file.
  EXPECT_EQ(LoadLibraryW(path.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
  ASSERT_EQ(entry_calls().size(), 1u);
  EXPECT_EQ(entry_calls()[0].reason, DLL_PROCESS_ATTACH);
  EXPECT_FALSE(loaded_by_system(u"WinTest.dll"));

  set_attach_answer(TRUE);  // a later load starts afresh
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);
  FreeLibrary(module);
}

TEST_F(Modules, ModuleWithoutImageLoadsWithoutResources) {
  const std::u16string path = install("Plain.dll", u"Plain.dll");
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr) << win::last_load_error();
  // Without an image there are no resources, and no entry call is recorded.
  EXPECT_EQ(win::module_resources(module), nullptr);
  EXPECT_NE(GetProcAddress(module, "plain_version"), nullptr);
  // win32.dll, a dependency of the module, exports this; the module itself does not.
  EXPECT_EQ(GetProcAddress(module, "GetVersionExW"), nullptr);
  // The image symbol is absent from a module without an image.
  EXPECT_EQ(GetProcAddress(module, LINDRAM_MODULE_IMAGE_SYMBOL), nullptr);
  EXPECT_TRUE(entry_calls().empty());
  FreeLibrary(module);
}

TEST_F(Modules, ExportedFunctionIsCallable) {
  HMODULE module = LoadLibraryW(install("WinTest.dll", u"WinTest.dll").c_str());
  ASSERT_NE(module, nullptr);
  const auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "win_test_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(module, "missing"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  FreeLibrary(module);
}

TEST_F(Modules, MissingOrUnmappedFilesDoNotLoad) {
  EXPECT_EQ(LoadLibraryW(u"C:\\nothing\\here.dll"), nullptr);
  // A missing file on a mapped drive is `ERROR_MOD_NOT_FOUND`, while a drive with no mapping is
  // `ERROR_PATH_NOT_FOUND`.
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryW(u"Q:\\unmapped.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  folder.write_file(u"text.dll", "not a module");
  // A file that is not a module fails, and the loader's reason is kept in `last_load_error`.
  EXPECT_EQ(LoadLibraryW(u"C:\\text.dll"), nullptr);
  EXPECT_FALSE(win::last_load_error().empty());
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}

// A module that cannot be loaded for want of memory is not said missing.
TEST_F(Modules, AModuleThatCannotBeLoadedForWantOfMemorySaysSo) {
  const std::u16string path = install("WinTest.dll", u"drivers\\WinTest.dll");
  // The file name is matched regardless of case. Loads of it are counted, and only the second
  // fails for memory: the first load below succeeds, the next fails, and the one after succeeds
  // again.
  win::testing::fail_load_for_memory(u"wintest.DLL", 2);
  HMODULE first = LoadLibraryW(u"C:\\drivers\\other.dll");  // another name: not counted
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  first = LoadLibraryW(path.c_str());
  ASSERT_NE(first, nullptr) << "the first load of the name";
  // Freed so that the next call loads the file afresh.
  FreeLibrary(first);
  EXPECT_EQ(LoadLibraryW(path.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_NE(win::last_load_error().find("the memory ran out"), std::string::npos)
      << win::last_load_error();
  HMODULE again = LoadLibraryW(path.c_str());
  EXPECT_NE(again, nullptr) << "once";
  FreeLibrary(again);
}

// The loader's words of a load that failed count as memory only when they speak of mapping or
// allocating and the address space is short: a missing dependency or symbol never does, and a
// segment that could not be mapped does only under a limit that leaves no room.
TEST(ModuleLookup, AFailedLoadIsMemoryOnlyWhenTheAddressSpaceIsShort) {
  constexpr const char* unmapped = "libz.so.1: failed to map segment from shared object";
  EXPECT_FALSE(win::detail::short_of_memory(
      "libz.so.1: cannot open shared object file: No such file or directory"));
  EXPECT_FALSE(win::detail::short_of_memory("undefined symbol: frobnicate"));
  // Without an address-space limit, a segment that could not be mapped is not memory.
  EXPECT_FALSE(win::detail::short_of_memory(unmapped)) << "plenty of memory";
  if (under_address_sanitizer) GTEST_SKIP() << "address-space limits do not work under ASan";
  // Under an address-space limit a little above what the process uses, in a child of its own.
  long pages = 0;
  // The first field of statm is the process's total size in pages.
  std::ifstream("/proc/self/statm") >> pages;
  // The limit is set in a forked child so the test process keeps its full address space.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    // Soft and hard limits both sit 16 MiB (16 << 20 bytes) above what the process used at the
    // fork.
    const rlimit tight{used + (rlim_t{16} << 20), used + (rlim_t{16} << 20)};
    // The child exits 0 only if the limit took effect and the map failure then counts as memory.
    // `_exit` skips the test framework's exit handlers in the child.
    _exit(setrlimit(RLIMIT_AS, &tight) == 0 && win::detail::short_of_memory(unmapped) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "short of memory under the limit";
}

TEST_F(Modules, FileNameIsTheWindowsPathAsLoaded) {
  const std::u16string path = install("WinTest.dll", u"drivers\\WinTest.dll");
  HMODULE module = LoadLibraryW(u"C:/drivers/WinTest.dll");
  ASSERT_NE(module, nullptr);
  // The forward-slash request is reported with backslashes, as a Windows path.
  EXPECT_EQ(file_name(module), u"C:\\drivers\\WinTest.dll");
  FreeLibrary(module);

  // The host program: its Linux path in Windows form.
  const std::u16string program = file_name(nullptr);
  EXPECT_EQ(program.substr(0, 3), u"Z:\\");
  // The last 10 characters are the separator plus the 9 of "win_tests".
  EXPECT_EQ(program.substr(program.size() - 10), u"\\win_tests");
}

TEST_F(Modules, TestsCanNameTheHostProgramsFile) {
  win::set_program_file(u"C:\\Program Files\\Lindram\\lindram.exe");
  EXPECT_EQ(file_name(nullptr), u"C:\\Program Files\\Lindram\\lindram.exe");
  // nullopt drops the override and the host path is reported again.
  win::set_program_file(std::nullopt);
  EXPECT_EQ(file_name(nullptr).substr(0, 3), u"Z:\\");
}

TEST_F(Modules, RelativePathIsMadeAbsolute) {
  const std::u16string path = install("WinTest.dll", u"WinTest.dll");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  HMODULE module = LoadLibraryW(u"WinTest.dll");
  // The working directory is restored before any assertion, so a failure cannot leave it changed.
  // The folder root is C:\, so the relative name becomes C:\WinTest.dll.
  std::filesystem::current_path(previous);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(file_name(module), u"C:\\WinTest.dll");
  FreeLibrary(module);
}

TEST_F(Modules, LongFileNameThroughSmallBuffers) {
  const std::u16string relative =
      u"program files\\lindram cad 2012\\drivers\\tarvo_vk42r63r_en15_32_12.vrd";
  const std::u16string path = install("WinTest.dll", relative);
  // At least 63 characters, so the 64-character case must cut the name.
  ASSERT_GE(path.size(), 63u);
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);
  const auto length = static_cast<DWORD>(path.size());

  struct Case {
    DWORD size;
    DWORD result;
    std::size_t copied;
  };
  // A buffer one larger than the path holds it with its terminator and returns the length. Any
  // smaller buffer gets size - 1 characters plus a NUL and returns the size itself. For example,
  // 64 returns 64 with 63 copied, and 1 returns 1 with only the terminator.
  const Case cases[] = {
      {length + 1, length, path.size()},  // fits exactly
      {length, length, path.size() - 1},  // one short: cut, terminated, size returned
      {64, 64, 63},
      {1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // One extra '#' past the size stands as a sentinel, so the check after the call shows that
    // nothing was written beyond `c.size`.
    std::vector<WCHAR> buffer(c.size + 1, u'#');
    EXPECT_EQ(GetModuleFileNameW(module, buffer.data(), c.size), c.result);
    EXPECT_EQ(std::u16string(buffer.data()), path.substr(0, c.copied));
    EXPECT_EQ(buffer[c.size], u'#');
  }
  EXPECT_EQ(GetModuleFileNameW(module, nullptr, 0), 0u);

  // Reading with a growing buffer, as a caller that does not know the length does.
  std::vector<WCHAR> buffer(64);
  DWORD n = 0;
  // A result of size or size - 1 may be cut, so the buffer doubles. For example, with a 64 buffer
  // a path of at least 63 characters returns 64 and grows the buffer to 128, and a path shorter
  // than 127 then returns its length and stops.
  while ((n = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()))) != 0 &&
         n + 1 >= buffer.size()) {
    buffer.resize(buffer.size() * 2);
  }
  EXPECT_EQ(std::u16string(buffer.data(), n), path);
  FreeLibrary(module);
}

TEST_F(Modules, InvalidHandleHasNoNameAndNoResources) {
  int not_a_module = 0;
  // The address of a local int is not a loaded module, so name, resources and exports all fail.
  auto* bogus = reinterpret_cast<HMODULE>(&not_a_module);
  WCHAR buffer[8];
  EXPECT_EQ(GetModuleFileNameW(bogus, buffer, 8), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(win::module_resources(bogus), nullptr);
  EXPECT_EQ(GetProcAddress(bogus, "win_test_answer"), nullptr);
}

}  // namespace
