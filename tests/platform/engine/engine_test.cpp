/*
 * Drives the print engine library through its exported C entry points, as a host would. SetUp
 * copies the engine and support libraries into a temporary folder, loads the engine, looks up its
 * entry points and fills records the engine accepts. Tests then call InitJob, InitPage, BandOut,
 * TerminatePage and DestroyJob in that order and decode what the output callback received as PWG
 * Raster. The callback and the tests share the globals below, which SetUp resets.
 * TARVO_ENGINE_FAIL makes chosen calls return chosen codes, and TARVO_ENGINE_TRACE writes each
 * call and record field to a file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine_api.h"
#include "platform/win/modules.h"
#include "tests/support/pwg_reader.h"
#include "tests/support/temp_folder.h"

namespace {

using lindram::test::Pwg_Stream;
using lindram::test::read_pwg;
using lindram::test::TempFolder;

// Every byte the engine passes to collect, in order; it must be cleared before a job so read_pwg
// sees a single stream.
std::vector<std::uint8_t> received;
// Set to the test's thread in SetUp so that collect can record any call from another thread; the
// first test expects none.
std::thread::id receiving_thread;
bool other_thread_called = false;

// The output callback placed in the library record; it keeps every byte and returns 1 on every
// call.
int collect(void* /*context*/, const void* data, int length) {
  if (std::this_thread::get_id() != receiving_thread) other_thread_called = true;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  received.insert(received.end(), bytes, bytes + length);
  return 1;
}

class Engine : public ::testing::Test {
 public:
  void SetUp() override {
    // Each test starts with neither setting; tests that need one set it after SetUp.
    unsetenv("TARVO_ENGINE_FAIL");
    unsetenv("TARVO_ENGINE_TRACE");
    received.clear();
    receiving_thread = std::this_thread::get_id();
    other_thread_called = false;
    std::filesystem::create_directories(m_root.path() / "drv");
    // skip_existing keeps copies from an earlier SetUp, but a file a test removed, as the
    // missing-library case does, is copied back on the next SetUp.
    for (const char* name : {"T_KZPW31.DLL", "T_KZR2N0.DLL", "T_KVLQ06.DLL", "T_KXB5JN.DLL"}) {
      std::filesystem::copy_file(std::filesystem::path(LINDRAM_ENGINE_DIR) / name,
                                 m_root.path() / "drv" / name,
                                 std::filesystem::copy_options::skip_existing);
    }
    m_module = LoadLibraryW(u"C:\\drv\\T_KZPW31.DLL");
    ASSERT_NE(m_module, nullptr) << win::last_load_error();
    init_job = reinterpret_cast<Engine_InitJob>(GetProcAddress(m_module, "InitJob"));
    init_page = reinterpret_cast<Engine_InitPage>(GetProcAddress(m_module, "InitPage"));
    band_out = reinterpret_cast<Engine_BandOut>(GetProcAddress(m_module, "BandOut"));
    terminate_page =
        reinterpret_cast<Engine_TerminatePage>(GetProcAddress(m_module, "TerminatePage"));
    destroy_job = reinterpret_cast<Engine_DestroyJob>(GetProcAddress(m_module, "DestroyJob"));
    // ResetJob and TerminatePageEx are only checked to be exported; no test here calls them.
    ASSERT_NE(GetProcAddress(m_module, "ResetJob"), nullptr);
    ASSERT_NE(GetProcAddress(m_module, "TerminatePageEx"), nullptr);

    // These are versions the engine accepts; the InitJob checks show a job record of version 7 and
    // settings of version 2 refused.
    settings.version = 3;
    info.version = 3;
    info.user_name = "someone";
    info.user_name_length = 7;
    job.version = 8;
    job.colour_data = 1;
    job.resolution_x = job.resolution_y = 360;
    // This gives a 4 by 6 pixel page at 360 dpi. With this media code and these flags the first
    // test expects MediaType "stationery".
    job.printable_width = 4;
    job.printable_length = 6;
    job.media_code = 332;
    job.media_flags = 0x80000000u;
    job.settings = &settings;
    job.job_info = &info;
    job.engine_path = "C:\\drv\\T_KZPW31.DLL";
    libraries.support_path_1 = "C:\\drv\\T_KZR2N0.DLL";
    libraries.support_path_2 = "C:\\drv\\T_KVLQ06.DLL";
    libraries.path_list = path_list;
    libraries.library_count = 1;
    libraries.output = &collect;
    page.version = 3;
    page.constant_3 = 3;
  }
  void TearDown() override {
    if (m_module != nullptr) FreeLibrary(m_module);
    m_module = nullptr;
    unsetenv("TARVO_ENGINE_FAIL");
    unsetenv("TARVO_ENGINE_TRACE");
  }

  // Sends `rows` rows from `top` of a band `width` pixels wide, each pixel of row r coloured
  // (10 r, 20, 30) in colour.
  int send(Engine_Job_Handle handle, int top, int rows, int width) {
    // The buffer holds two rows at four bytes a pixel, the most any test sends in one band; each
    // pixel's fourth byte stays 0.
    band.assign(static_cast<std::size_t>(width) * 8, 0);
    for (int r = 0; r < rows; ++r) {
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = &band[static_cast<std::size_t>((r * width + x) * 4)];
        // Row top + r gets red 10 (top + r), so a decoded pixel shows which row it came from; for
        // example, row 4 has red 40.
        p[0] = static_cast<std::uint8_t>(10 * (top + r));
        p[1] = 20;
        p[2] = 30;
      }
    }
    // The header, the plane (row stride width * 4) and the rect from top to top + rows all
    // describe the same band; the engine checks top against the next row it expects.
    Engine_Band_Header header{0, 0, width, rows};
    Engine_Band_Plane plane{width * 4, band.data()};
    Engine_Band_Rect rect{0, top, width, top + rows};
    Engine_Band_Extension extension{};
    return band_out(handle, &header, &plane, nullptr, &rect, &extension);
  }

  TempFolder m_root;
  HMODULE m_module = nullptr;
  Engine_InitJob init_job = nullptr;
  Engine_InitPage init_page = nullptr;
  Engine_BandOut band_out = nullptr;
  Engine_TerminatePage terminate_page = nullptr;
  Engine_DestroyJob destroy_job = nullptr;

  Engine_Settings_Record settings{};
  Engine_Job_Info info{};
  Engine_Job_Record job{};
  const char* path_list[2] = {"C:\\drv\\", nullptr};
  Engine_Library_Record libraries{};
  Engine_Page_Record page{};
  std::vector<std::uint8_t> band;
};

TEST_F(Engine, WritesThePageAsPwgRasterWithUnsentRowsWhite) {
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "grey");
    received.clear();
    job.colour_data = colour ? 1 : 0;
    Engine_Job_Handle handle = nullptr;
    ASSERT_EQ(init_job(&handle, &job, &libraries), ENGINE_OK);
    ASSERT_EQ(init_page(handle, &page), ENGINE_OK);
    const std::size_t header_bytes = received.size();
    EXPECT_GT(header_bytes, 0u) << "the stream header goes out with InitPage";
    // Bands narrower than the page are padded with white; rows 5 and 6 are never sent.
    EXPECT_EQ(send(handle, 0, 2, 3), ENGINE_OK);
    EXPECT_EQ(send(handle, 2, 2, 3), ENGINE_OK);
    EXPECT_EQ(send(handle, 4, 1, 3), ENGINE_OK);
    EXPECT_EQ(terminate_page(handle), ENGINE_OK);
    EXPECT_EQ(destroy_job(handle), ENGINE_OK);
    EXPECT_FALSE(other_thread_called);

    const Pwg_Stream stream = read_pwg(received);
    ASSERT_TRUE(stream.complete);
    ASSERT_EQ(stream.pages.size(), 1u);
    const auto& p = stream.pages[0];
    EXPECT_EQ(p.header.cupsWidth, 4u);
    EXPECT_EQ(p.header.cupsHeight, 6u);
    EXPECT_EQ(p.header.HWResolution[0], 360u);
    EXPECT_EQ(p.header.HWResolution[1], 360u);
    EXPECT_EQ(p.header.cupsBitsPerColor, 8u);
    EXPECT_EQ(p.header.cupsColorSpace, colour ? CUPS_CSPACE_SRGB : CUPS_CSPACE_SW);
    EXPECT_STREQ(p.header.MediaType, "stationery");
    for (unsigned y = 0; y < 6; ++y) {
      for (unsigned x = 0; x < 4; ++x) {
        // Bands covered columns 0 to 2 of rows 0 to 4; column 3 and row 5 must be white (255). For
        // a grey page at row 2: (30*20 + 59*20 + 11*30) / 100 = 2110 / 100 = 21, and white stays
        // 255.
        const bool sent = y < 5 && x < 3;
        const int r = sent ? static_cast<int>(10 * y) : 255;
        const int g = sent ? 20 : 255;
        const int b = sent ? 30 : 255;
        const std::vector<std::uint8_t> want =
            colour ? std::vector<std::uint8_t>{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}
                   : std::vector<std::uint8_t>{std::uint8_t((30 * r + 59 * g + 11 * b) / 100)};
        const auto got = p.pixel(x, y);
        ASSERT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()), want) << x << "," << y;
      }
    }
  }
}

TEST_F(Engine, RowsBeyondThePageAreDroppedAndWiderBandsCut) {
  // A page three rows high is sent four rows in bands six pixels wide. Row 3 must be dropped and
  // columns 4 and 5 cut, while pixel (3, 2) keeps the red it was sent, 10 * 2 = 20.
  job.printable_length = 3;
  Engine_Job_Handle handle = nullptr;
  ASSERT_EQ(init_job(&handle, &job, &libraries), ENGINE_OK);
  ASSERT_EQ(init_page(handle, &page), ENGINE_OK);
  EXPECT_EQ(send(handle, 0, 2, 6), ENGINE_OK);
  EXPECT_EQ(send(handle, 2, 2, 6), ENGINE_OK);
  EXPECT_EQ(terminate_page(handle), ENGINE_OK);
  EXPECT_EQ(destroy_job(handle), ENGINE_OK);
  const Pwg_Stream stream = read_pwg(received);
  ASSERT_TRUE(stream.complete);
  ASSERT_EQ(stream.pages.size(), 1u);
  EXPECT_EQ(stream.pages[0].header.cupsWidth, 4u);
  EXPECT_EQ(stream.pages[0].header.cupsHeight, 3u);
  EXPECT_EQ(stream.pages[0].pixel(3, 2)[0], 20);
}

TEST_F(Engine, WithoutAPrintableSizeThePageTakesTheRowsSent) {
  // With no printable size, the width comes from the bands (5) and the height from the rows sent
  // (2 + 1 = 3), so pixel (4, 2) has red 20.
  job.printable_width = 0;
  job.printable_length = 0;
  Engine_Job_Handle handle = nullptr;
  ASSERT_EQ(init_job(&handle, &job, &libraries), ENGINE_OK);
  ASSERT_EQ(init_page(handle, &page), ENGINE_OK);
  EXPECT_EQ(send(handle, 0, 2, 5), ENGINE_OK);
  EXPECT_EQ(send(handle, 2, 1, 5), ENGINE_OK);
  EXPECT_EQ(terminate_page(handle), ENGINE_OK);
  EXPECT_EQ(destroy_job(handle), ENGINE_OK);
  const Pwg_Stream stream = read_pwg(received);
  ASSERT_EQ(stream.pages.size(), 1u);
  EXPECT_EQ(stream.pages[0].header.cupsWidth, 5u);
  EXPECT_EQ(stream.pages[0].header.cupsHeight, 3u);
  EXPECT_EQ(stream.pages[0].pixel(4, 2)[0], 20);
}

TEST_F(Engine, RefusesCallsOutOfOrderAndUnknownHandles) {
  Engine_Job_Handle handle = nullptr;
  ASSERT_EQ(init_job(&handle, &job, &libraries), ENGINE_OK);
  int not_a_job = 0;
  // A pointer that no InitJob returned is refused by every entry point with ENGINE_BAD_HANDLE.
  EXPECT_EQ(init_page(&not_a_job, &page), ENGINE_BAD_HANDLE);
  EXPECT_EQ(send(&not_a_job, 0, 2, 4), ENGINE_BAD_HANDLE);
  EXPECT_EQ(terminate_page(&not_a_job), ENGINE_BAD_HANDLE);
  EXPECT_EQ(destroy_job(&not_a_job), ENGINE_BAD_HANDLE);

  // BandOut and TerminatePage need an open page, and InitPage needs no page open.
  EXPECT_EQ(send(handle, 0, 2, 4), ENGINE_CALL_SEQUENCE_VIOLATION);
  EXPECT_EQ(terminate_page(handle), ENGINE_CALL_SEQUENCE_VIOLATION);
  ASSERT_EQ(init_page(handle, &page), ENGINE_OK);
  EXPECT_EQ(init_page(handle, &page), ENGINE_CALL_SEQUENCE_VIOLATION);
  // Bands must start at row 0 and follow on from the last row sent. Top 2 is refused first, and
  // after rows 0 and 1 are sent, top 0 is refused as a repeat.
  EXPECT_EQ(send(handle, 2, 2, 4), ENGINE_CALL_SEQUENCE_VIOLATION) << "a band skipped";
  EXPECT_EQ(send(handle, 0, 2, 4), ENGINE_OK);
  EXPECT_EQ(send(handle, 0, 2, 4), ENGINE_CALL_SEQUENCE_VIOLATION) << "a band repeated";
  // A refused DestroyJob leaves the job usable, since TerminatePage and DestroyJob then succeed; a
  // second DestroyJob sees an unknown handle.
  EXPECT_EQ(destroy_job(handle), ENGINE_CALL_SEQUENCE_VIOLATION) << "page still open";
  EXPECT_EQ(terminate_page(handle), ENGINE_OK);
  EXPECT_EQ(destroy_job(handle), ENGINE_OK);
  EXPECT_EQ(destroy_job(handle), ENGINE_BAD_HANDLE) << "a destroyed job";
}

TEST_F(Engine, InitJobChecksRecordsAndLibraries) {
  struct Case {
    const char* name;
    void (*spoil)(Engine&);
  };
  // Each case spoils one thing in an otherwise accepted setup. InitJob must refuse it with
  // ENGINE_CAUSE_UNIDENTIFIED and leave the handle null.
  const Case cases[] = {
      {"job record version", [](Engine& t) { t.job.version = 7; }},
      {"settings version", [](Engine& t) { t.settings.version = 2; }},
      {"job information missing", [](Engine& t) { t.job.job_info = nullptr; }},
      {"no output callback", [](Engine& t) { t.libraries.output = nullptr; }},
      {"support library missing",
       [](Engine& t) { std::filesystem::remove(t.m_root.path() / "drv" / "T_KVLQ06.DLL"); }},
      {"library list names a missing folder", [](Engine& t) { t.path_list[0] = "C:\\nowhere\\"; }},
      {"engine path wrong", [](Engine& t) { t.job.engine_path = "C:\\drv\\T_KZPW32.DLL"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Running TearDown and SetUp again gives each case fresh records, a full drv folder and a
    // freshly loaded library.
    TearDown();
    SetUp();
    c.spoil(*this);
    Engine_Job_Handle handle = nullptr;
    EXPECT_EQ(init_job(&handle, &job, &libraries), ENGINE_CAUSE_UNIDENTIFIED);
    EXPECT_EQ(handle, nullptr);
  }
  EXPECT_EQ(init_job(nullptr, &job, &libraries), ENGINE_MEMORY_WRITE_FAILED);
}

// The records name the engine and its libraries in code page 1252; the folder's name on this
// system is the same characters in UTF-8.
TEST_F(Engine, FindsItsLibrariesUnderNamesInCodePage1252) {
  const std::filesystem::path folder =
      m_root.path() / std::u8string(u8"Pl\u00E4ne \u20AC\u0160\u0178");
  std::filesystem::create_directories(folder);
  for (const char* name : {"T_KZPW31.DLL", "T_KZR2N0.DLL", "T_KVLQ06.DLL"}) {
    std::filesystem::copy_file(m_root.path() / "drv" / name, folder / name);
  }
  job.engine_path = "C:\\Pl\xE4ne \x80\x8A\x9F\\T_KZPW31.DLL";
  libraries.support_path_1 = "C:\\Pl\xE4ne \x80\x8A\x9F\\T_KZR2N0.DLL";
  libraries.support_path_2 = "C:\\Pl\xE4ne \x80\x8A\x9F\\T_KVLQ06.DLL";
  path_list[0] = "C:\\Pl\xE4ne \x80\x8A\x9F\\";
  Engine_Job_Handle handle = nullptr;
  ASSERT_EQ(init_job(&handle, &job, &libraries), ENGINE_OK);
  EXPECT_EQ(destroy_job(handle), ENGINE_OK);
}

TEST_F(Engine, FailsTheCallItIsToldTo) {
  // Each entry reads name#n=code and fails the n-th call to that entry point with that code. The
  // second BandOut gets -15, seen as ENGINE_SPOOLER_ERROR. The retry of rows 2 and 3 is then
  // accepted, so a failed band does not move the expected next row. InitPage#5 is never reached.
  setenv("TARVO_ENGINE_FAIL", "BandOut#2=-15,InitPage#5=-3", 1);
  Engine_Job_Handle handle = nullptr;
  ASSERT_EQ(init_job(&handle, &job, &libraries), ENGINE_OK);
  ASSERT_EQ(init_page(handle, &page), ENGINE_OK);
  EXPECT_EQ(send(handle, 0, 2, 4), ENGINE_OK);
  EXPECT_EQ(send(handle, 2, 2, 4), ENGINE_SPOOLER_ERROR);
  EXPECT_EQ(send(handle, 2, 2, 4), ENGINE_OK) << "only the second call fails";
  EXPECT_EQ(terminate_page(handle), ENGINE_OK);
  EXPECT_EQ(destroy_job(handle), ENGINE_OK);

  // An entry without #n fails InitJob here with the code given, and no handle is made.
  setenv("TARVO_ENGINE_FAIL", "InitJob=-3", 1);
  handle = nullptr;
  EXPECT_EQ(init_job(&handle, &job, &libraries), -3);
  EXPECT_EQ(handle, nullptr);
}

// The library is loaded anew for every page: the n-th call is counted over the process, so that
// the second page can be failed, and a new setting counts from 1 again.
TEST_F(Engine, CountsTheCallsToFailAcrossLoadsOfTheLibrary) {
  // Prints one empty page and returns the first code that is not ENGINE_OK; the job is destroyed
  // even when InitPage or TerminatePage failed.
  const auto print_page = [this] {
    Engine_Job_Handle handle = nullptr;
    if (const int code = init_job(&handle, &job, &libraries); code != ENGINE_OK) return code;
    int code = init_page(handle, &page);
    if (code == ENGINE_OK) code = terminate_page(handle);
    destroy_job(handle);
    return code;
  };
  // TearDown and SetUp also clear TARVO_ENGINE_FAIL, which is why the setting is made again after
  // each reload.
  const auto reload = [this] {
    TearDown();
    SetUp();
  };
  // Pages one, two and three make InitPage calls 1, 2 and 3, so only page two matches #2.
  setenv("TARVO_ENGINE_FAIL", "InitPage#2=-15", 1);
  EXPECT_EQ(print_page(), ENGINE_OK);
  reload();
  setenv("TARVO_ENGINE_FAIL", "InitPage#2=-15", 1);
  EXPECT_EQ(print_page(), ENGINE_SPOOLER_ERROR) << "the second page's InitPage";
  reload();
  setenv("TARVO_ENGINE_FAIL", "InitPage#2=-15", 1);
  EXPECT_EQ(print_page(), ENGINE_OK) << "the third page's";

  reload();
  // The next TerminatePage is call 1 under the new setting and fails with -3; the one after is
  // call 2 and passes.
  setenv("TARVO_ENGINE_FAIL", "TerminatePage#1=-3", 1);
  EXPECT_EQ(print_page(), -3) << "another setting counts from 1";
  reload();
  setenv("TARVO_ENGINE_FAIL", "TerminatePage#1=-3", 1);
  EXPECT_EQ(print_page(), ENGINE_OK);
}

TEST_F(Engine, FailsEveryCallOfAMalformedFailureSettingAndSaysWhy) {
  const struct {
    const char* setting;
    const char* said;
  } cases[] = {
      {"BandOut#=-15", "entry \"BandOut#=-15\" needs a whole number from 1 as its call number"},
      {"BandOut#0=-15", "entry \"BandOut#0=-15\" needs a whole number from 1"},
      {"BandOut=abc", "entry \"BandOut=abc\" needs a whole number as its code"},
      {"InitPage=-3,Foo=-1", "entry \"Foo=-1\" names no entry point"},
      {"BandOut", "entry \"BandOut\" has no '=<code>'"},
      {"InitPage=-3,", "has an empty entry"},
  };
  // Both InitJob calls must fail, but stderr must hold a single message that starts with the
  // prefix and names the fault. Searching for "print engine" from offset 1 checks that no second
  // message followed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    setenv("TARVO_ENGINE_FAIL", c.setting, 1);
    Engine_Job_Handle handle = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(init_job(&handle, &job, &libraries), ENGINE_CAUSE_UNIDENTIFIED);
    EXPECT_EQ(init_job(&handle, &job, &libraries), ENGINE_CAUSE_UNIDENTIFIED);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(said.rfind("print engine: TARVO_ENGINE_FAIL ", 0), 0u) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(said.find("print engine", 1), std::string::npos) << "said once: " << said;
  }
  setenv("TARVO_ENGINE_FAIL", "", 1);
  Engine_Job_Handle handle = nullptr;
  EXPECT_EQ(init_job(&handle, &job, &libraries), ENGINE_OK) << "an empty setting fails nothing";
  EXPECT_EQ(destroy_job(handle), ENGINE_OK);
}

TEST_F(Engine, TracesCallsResultsAndEveryField) {
  const std::filesystem::path trace = m_root.path() / "trace.txt";
  // The value is the trace file's path. Unsetting it after DestroyJob must stop tracing for the
  // next job, which the single "call\tInitJob" line checked at the end bears out.
  setenv("TARVO_ENGINE_TRACE", trace.c_str(), 1);
  Engine_Job_Handle handle = nullptr;
  ASSERT_EQ(init_job(&handle, &job, &libraries), ENGINE_OK);
  ASSERT_EQ(init_page(handle, &page), ENGINE_OK);
  EXPECT_EQ(send(handle, 0, 1, 4), ENGINE_OK);
  EXPECT_EQ(terminate_page(handle), ENGINE_OK);
  EXPECT_EQ(destroy_job(handle), ENGINE_OK);
  unsetenv("TARVO_ENGINE_TRACE");
  EXPECT_EQ(init_job(&handle, &job, &libraries), ENGINE_OK) << "tracing stopped";
  EXPECT_EQ(destroy_job(handle), ENGINE_OK);

  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // Lines are tab-separated. A call line gives the entry point and, after InitJob, the job number.
  // A field line gives record, field, byte offset and value, and a result line gives the entry
  // point and code. Strings are quoted with backslashes doubled; a record pointer shows the
  // record's name, and null shows null. The callback shows function, and arrays show their
  // elements separated by spaces.
  for (const char* line : {
           "call\tInitJob",
           "field\tEngine_Job_Record\tversion\t+0\t8",
           "field\tEngine_Job_Record\tmedia_flags\t+76\t0x80000000",
           "field\tEngine_Job_Record\textension\t+104\tnull",
           "field\tEngine_Job_Record\tsettings\t+116\tEngine_Settings_Record",
           "field\tEngine_Job_Record\tengine_path\t+140\t\"C:\\\\drv\\\\T_KZPW31.DLL\"",
           "field\tEngine_Settings_Record\tversion\t+0\t3",
           "field\tEngine_Job_Info\tuser_name\t+12\t\"someone\"",
           "field\tEngine_Job_Info\tjob_name\t+20\tnull",
           "field\tEngine_Library_Record\tpath_list\t+8\t\"C:\\\\drv\\\\\" null",
           "field\tEngine_Library_Record\toutput\t+16\tfunction",
           "result\tInitJob\t0",
           "call\tInitPage\tjob 1",
           "field\tEngine_Page_Record\treserved_16\t+16\t0 0 0 0 0 0",
           "field\tEngine_Page_Record\textension\t+68\tnull",
           "field\tEngine_Band_Header\trows\t+12\t1",
           "field\tEngine_Band_Plane\tpixels\t+4\tpixels",
           "field\tEngine_Band_Rect\tbottom\t+12\t1",
           "field\tEngine_Band_Extension\treserved\t+0\t0 0 0",
           "result\tBandOut\t0",
           "call\tDestroyJob\tjob 1",
       }) {
    EXPECT_TRUE(has(line)) << line;
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "call\tInitJob"), 1);
}

}  // namespace
