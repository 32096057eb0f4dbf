/*
 * Checks three device text helpers against tables of inputs. The first gives the text for an
 * engine result code. The second builds a system name from a Windows version record. The third
 * narrows host text to code page 1252 bytes, cut at a length limit.
 */
#include "device/engine_texts.h"

#include <gtest/gtest.h>

#include "device/engine_error_text.h"
#include "platform/corra/zr_string.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"

namespace {

TEST(EngineTexts, ResultCodesHaveTheirTexts) {
  const struct {
    int32_t code;
    host_string_view text;
  } cases[] = {
      {-2, HT("API Call Procedure Violation")},
      {-4, HT("Failed to write to memory.")},
      {-5, HT("Incorrect handle used.")},
      {-10, HT("An error has occurred. The cause cannot be identified.")},
      {-15, HT("Spooler Error")},
      {-3, HT("Other Error")},
      {-1, HT("Other Error")},
      {7, HT("Other Error")},
  };
  for (const auto& c : cases) {
    // Seeded with other text so the check shows the call replaces the contents, even for codes
    // that only get the shared fallback, as -3, -1 and 7 do.
    ZR_String text(HT("before"));
    raster_engine_error_text(c.code, text);
    EXPECT_EQ(text.view(), c.text) << c.code;
  }
}

TEST(EngineTexts, SystemTextNamesNtFourToSixOnly) {
  const struct {
    DWORD platform;
    DWORD major;
    DWORD minor;
    const char* text;
  } cases[] = {
      {VER_PLATFORM_WIN32_NT, 6, 1, "WinNT.6.1"}, {VER_PLATFORM_WIN32_NT, 5, 2, "WinNT.5.2"},
      {VER_PLATFORM_WIN32_NT, 4, 0, "WinNT.4.0"}, {VER_PLATFORM_WIN32_NT, 10, 0, "WinNT."},
      {VER_PLATFORM_WIN32_NT, 3, 51, "WinNT."},   {1, 4, 10, "WinNT."},
  };
  // Only NT 4 to 6 get their major and minor numbers appended. NT 10, NT 3.51 and platform id 1
  // all give the bare prefix, and the third argument plays no part when the first is true.
  for (const auto& c : cases) {
    OSVERSIONINFOW version{};
    version.dwPlatformId = c.platform;
    version.dwMajorVersion = c.major;
    version.dwMinorVersion = c.minor;
    EXPECT_EQ(lindram::device::engine_system_text(true, version, "old"), c.text);
  }
  // With the first argument false the version record is not consulted and the given text comes
  // back unchanged.
  EXPECT_EQ(lindram::device::engine_system_text(false, OSVERSIONINFOW{}, "kept"), "kept");

  OSVERSIONINFOW reported{};
  reported.dwOSVersionInfoSize = sizeof reported;
  // The running system's own record; the expectation holds only where it reports a major version
  // outside 4 to 6.
  ASSERT_TRUE(GetVersionExW(&reported));
  EXPECT_EQ(lindram::device::engine_system_text(true, reported, ""), "WinNT.")
      << "this system reports Windows 10";
}

TEST(EngineTexts, EngineTextIsCodePage1252CutToItsLimit) {
  // é becomes byte E9 and € byte 80 in code page 1252.
  EXPECT_EQ(lindram::device::engine_text(win::host_text(u"Caf\u00E9 \u20AC"), 62), "Caf\xE9 \x80");
  const host_string long_name(70, HT('n'));
  // Seventy characters against a limit of 62 keep the first 62.
  EXPECT_EQ(lindram::device::engine_text(long_name, 62), std::string(62, 'n'));
  EXPECT_EQ(lindram::device::engine_text(HT(""), 62), "");
}

}  // namespace
