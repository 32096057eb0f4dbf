// String tables and version information of a module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/modules.h"
#include "platform/win/string_resources.h"
#include "platform/win/version_info.h"
#include "tests/platform/win/module_fixture.h"

namespace {

// Each test loads a freshly installed copy of the test module by its path, and TearDown frees it.
// Modules loaded inside a test must be freed by that test.
class Resources : public ::testing::Test, public ModuleFixture {
 protected:
  void SetUp() override {
    path = install("WinTest.dll", u"WinTest.dll");
    module = LoadLibraryW(path.c_str());
    // A fatal failure here skips the test body; TearDown still runs with module null.
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override { FreeLibrary(module); }

  std::u16string path;
  HMODULE module = nullptr;
};

// result is the count of characters copied, without the terminator. For id 2 with size 4, only 3
// characters fit before the terminator, giving " - " and 3; size 1 leaves room for the terminator
// alone, giving 0. An empty entry and an absent one both give 0.
TEST_F(Resources, LoadStringCopiesCutsAndReportsMissingEntries) {
  struct Case {
    UINT id;
    int size;
    int result;
    const char16_t* text;
  };
  const Case cases[] = {
      {2, 4096, 8, u" - by %s"},
      {2, 9, 8, u" - by %s"},  // exact fit
      {2, 4, 3, u" - "},       // cut to size-1
      {2, 1, 0, u""},
      {100, 64, 34, u"INTERNAL ERROR - Memory allocation"},
      {7, 64, 0, u""},  // an empty entry
      {3, 64, 0, u""},  // no such entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " size " << c.size);
    // One element longer than the size passed and filled with '#', so the last element shows
    // whether anything was written past the size.
    std::vector<WCHAR> buffer(static_cast<std::size_t>(c.size) + 1, u'#');
    EXPECT_EQ(LoadStringW(module, c.id, buffer.data(), c.size), c.result);
    EXPECT_EQ(std::u16string(buffer.data()), c.text);
    EXPECT_EQ(buffer[static_cast<std::size_t>(c.size)], u'#');
  }
}

TEST_F(Resources, LoadStringFromModulesWithoutResources) {
  HMODULE plain = LoadLibraryW(install("Plain.dll", u"Plain.dll").c_str());
  ASSERT_NE(plain, nullptr);
  WCHAR buffer[16] = u"#";
  // A module with no string table gives 0 and still writes the terminator into the buffer.
  EXPECT_EQ(LoadStringW(plain, 2, buffer, 16), 0);
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(LoadStringW(nullptr, 2, buffer, 16), 0);
  FreeLibrary(plain);
}

// handle starts at 7 so that the check shows the size call set it to 0. A size of 0 gives an empty
// block, which callers test for.
std::vector<unsigned char> version_block(const std::u16string& path) {
  DWORD handle = 7;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  std::vector<unsigned char> block(size);
  if (size != 0) {
    EXPECT_TRUE(GetFileVersionInfoW(path.c_str(), handle, size, block.data()));
  }
  return block;
}

TEST_F(Resources, VersionTranslationsAndFixedInfo) {
  const std::vector<unsigned char> block = version_block(path);
  ASSERT_FALSE(block.empty());

  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 2 * sizeof(DWORD));
  const auto* translations = static_cast<const DWORD*>(value);
  // The two translations the test module declares, in its order. The lowercase query after them
  // shows the key lookup ignores case.
  EXPECT_EQ(translations[0], 0x04B00409u);
  EXPECT_EQ(translations[1], 0x04E40407u);
  EXPECT_TRUE(VerQueryValueW(block.data(), u"\\varfileinfo\\translation", &value, &length));

  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
  // Each version DWORD packs two 16-bit parts: the module's file version {1, 2, 3, 4} gives MS
  // 0x00010002 and LS 0x00030004.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010002u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00030004u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00050006u);

  // The test module's version resource declares no string entries, so this query fails. A block of
  // 0xAB bytes is refused rather than read.
  EXPECT_FALSE(
      VerQueryValueW(block.data(), u"\\StringFileInfo\\040904B0\\FileVersion", &value, &length));
  const std::vector<unsigned char> garbage(64, 0xAB);
  EXPECT_FALSE(VerQueryValueW(garbage.data(), u"\\", &value, &length));
}

// Reading the version of a second copy must neither run its entry nor load it. The same image
// gives the same block size.
TEST_F(Resources, VersionOfAModuleThatIsNotLoadedDoesNotRunItsEntry) {
  const std::u16string other = install("WinTest.dll", u"other\\WinTest.dll");
  entry_calls().clear();
  EXPECT_EQ(version_block(other).size(), version_block(path).size());
  EXPECT_TRUE(entry_calls().empty());
  EXPECT_FALSE(loaded_by_system(u"other/WinTest.dll"));
}

TEST_F(Resources, NoVersionResourceOrTooSmallBuffer) {
  const std::u16string plain = install("Plain.dll", u"Plain.dll");
  EXPECT_EQ(GetFileVersionInfoSizeW(plain.c_str(), nullptr), 0u);
  EXPECT_EQ(GetFileVersionInfoSizeW(u"C:\\missing.dll", nullptr), 0u);

  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  std::vector<unsigned char> block(size);
  // One byte short of the reported size makes the copy fail.
  EXPECT_FALSE(GetFileVersionInfoW(path.c_str(), 0, size - 1, block.data()));
}

}  // namespace
