// Every field of every record the driver hands the print engine, read back from the engine's
// trace, for a few media, resolutions, colour modes and ink kinds.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "platform/win/drives.h"
#include "platform/win/text_encoding.h"
#include "tests/print/print_fixture.h"

namespace lindram::test {
namespace {

using Fields = std::map<std::string, std::string>;

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The engine folder as the driver finds it: "drv\" beside the host program, here the test.
std::string engine_folder() {
  const auto program = std::filesystem::canonical("/proc/self/exe").parent_path();
  return win::to_utf8(win::to_windows_path(program)) + "\\drv\\";
}

std::string user_name() {
  const passwd* entry = getpwuid(geteuid());
  // The effective user's login name, cut to 62 characters, is the name the job info is expected to
  // carry.
  return std::string(entry->pw_name).substr(0, 62);
}

std::string computer_name() {
  char name[256] = {};
  // One byte is held back so that the zero-filled buffer stays terminated even if the name fills
  // it.
  gethostname(name, sizeof name - 1);
  std::string text(name);
  // Keeps the part before the first dot (all of it when there is none), uppercased and cut to 15
  // characters: "worker3.local" gives "WORKER3".
  text = text.substr(0, text.find('.'));
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text.substr(0, 15);
}

// One plotted page: a name for the trace, the configuration text that precedes settings_items, and
// the fields that override usual_fields.
struct Page_Case {
  const char* name;
  std::string configuration;
  // The fields that differ from the usual values below.
  Fields expected;
};

// What every page of these cases hands over unless the case says otherwise.
Fields usual_fields(bool colour4) {
  // Every engine path is built from this folder, so the expected values follow wherever the test
  // binary lives.
  const std::string folder = engine_folder();
  // Name lengths are counted in characters: "sheet.lrd" gives 9, "TARVO VRD 1.00" 14 and "WinNT."
  // 6. With colour4, path_list names the four-colour library instead of the bare folder; " null"
  // follows in both cases.
  Fields f = {
      {"Engine_Job_Record.version", "8"},
      {"Engine_Job_Record.mode_c1", "7"},
      {"Engine_Job_Record.reserved_52", "0"},
      {"Engine_Job_Record.reserved_68", "0"},
      {"Engine_Job_Record.reserved_80", "0"},
      {"Engine_Job_Record.reserved_92", "65535"},
      {"Engine_Job_Record.reserved_96", "0"},
      {"Engine_Job_Record.extension", "null"},
      {"Engine_Job_Record.borderless_margin", "0"},
      {"Engine_Job_Record.reserved_112", "0"},
      {"Engine_Job_Record.settings", "Engine_Settings_Record"},
      {"Engine_Job_Record.job_info", "Engine_Job_Info"},
      {"Engine_Job_Record.reserved_124", "0"},
      {"Engine_Job_Record.reserved_128", "0"},
      {"Engine_Job_Record.reserved_132", "0"},
      {"Engine_Job_Record.reserved_136", "0"},
      {"Engine_Job_Record.engine_path", quoted(folder + "T_KZPW31.DLL")},
      {"Engine_Settings_Record.version", "3"},
      {"Engine_Settings_Record.constant_1759", "1759"},
      {"Engine_Settings_Record.reserved_20", "0"},
      {"Engine_Settings_Record.reserved_28", "0"},
      {"Engine_Settings_Record.reserved_30", "0"},
      {"Engine_Job_Info.version", "3"},
      {"Engine_Job_Info.reserved_4", "0"},
      {"Engine_Job_Info.reserved_8", "0"},
      {"Engine_Job_Info.user_name", quoted(user_name())},
      {"Engine_Job_Info.user_name_length", std::to_string(user_name().size())},
      {"Engine_Job_Info.job_name", quoted("sheet.lrd")},
      {"Engine_Job_Info.job_name_length", "9"},
      {"Engine_Job_Info.computer_name", quoted(computer_name())},
      {"Engine_Job_Info.computer_name_length", std::to_string(computer_name().size())},
      {"Engine_Job_Info.reserved_36", "0"},
      {"Engine_Job_Info.reserved_40", "0"},
      {"Engine_Job_Info.driver_name", quoted("TARVO VRD 1.00")},
      {"Engine_Job_Info.driver_name_length", "14"},
      {"Engine_Job_Info.system_name", quoted("WinNT.")},
      {"Engine_Job_Info.system_name_length", "6"},
      {"Engine_Library_Record.support_path_1", quoted(folder + "T_KZR2N0.DLL")},
      {"Engine_Library_Record.support_path_2", quoted(folder + "T_KVLQ06.DLL")},
      {"Engine_Library_Record.path_list",
       quoted(colour4 ? folder + "T_KXB5JN.DLL" : folder) + " null"},
      {"Engine_Library_Record.library_count", "1"},
      {"Engine_Library_Record.output", "function"},
      {"Engine_Library_Record.reserved_20", "0"},
      {"Engine_Page_Record.version", "3"},
      {"Engine_Page_Record.reserved_8", "0"},
      {"Engine_Page_Record.constant_3", "3"},
      {"Engine_Page_Record.reserved_16", "0 0 0 0 0 0"},
      {"Engine_Page_Record.reserved_44", "0 0 0 0 0 0"},
      {"Engine_Page_Record.extension", "null"},
  };
  return f;
}

// Settings items of both resolutions, so that no case leans on a default.
const std::string settings_items =
    "item GammaMode_360 long 0\nitem GammaMode_720 long 1\n"
    "item BothSideProcess_360 long 0\nitem BothSideProcess_720 long 1\n"
    "item InkDensity_360 long -10\nitem InkDensity_720 long 10\n"
    "item FeedOffset_360 long 5\nitem FeedOffset_720 long -2\n"
    "item PathDelayTime_360 long 6\nitem PathDelayTime_720 long 16\n"
    "item PaperThick_360 long 7\nitem PaperThick_720 long 17\n"
    "item VacuumIndex_360 long 1\nitem VacuumIndex_720 long 5\n"
    "item PlatenGapMode_360 long 3\nitem PlatenGapMode_720 long 4\n"
    "item MonoGammaMode_360 long 2\nitem MonoGammaMode_720 long 4\n"
    "item RollTensionMode_360 long 2\nitem RollTensionMode_720 long 3\n"
    "item PageDryingTime_360 long 8\nitem PageDryingTime_720 long 18\n"
    "item ColorCorrectMode long 1\nitem PaperKindMode_mk_color long 9\n"
    "item PaperKindMode_mk_mono long 1\nitem PaperKindMode_pk_color long 0\n"
    "item PaperKindMode_pk_mono long 0\n";

// Driver values for the _360 items of settings_items: feed offset, path delay, paper thickness,
// drying time, platen gap and roll tension pass through unchanged (5, 6, 7, 8, 3, 2). InkDensity
// -10 becomes 921 and VacuumIndex 1 becomes 84.
const Fields settings_360 = {
    {"Engine_Settings_Record.ink_density", "921"},
    {"Engine_Settings_Record.feed_offset", "5"},
    {"Engine_Settings_Record.path_delay_time", "6"},
    {"Engine_Settings_Record.paper_thick", "7"},
    {"Engine_Settings_Record.suction", "84"},
    {"Engine_Settings_Record.page_drying_time", "8"},
    {"Engine_Settings_Record.platen_gap", "3"},
    {"Engine_Settings_Record.roll_tension", "2"},
};
// The _720 items: InkDensity 10 becomes 1126, and FeedOffset -2 is carried as an unsigned 16-bit
// value, 65536 - 2 = 65534.
const Fields settings_720 = {
    {"Engine_Settings_Record.ink_density", "1126"},
    {"Engine_Settings_Record.feed_offset", "65534"},  // the low 16 bits of -2
    {"Engine_Settings_Record.path_delay_time", "16"},
    {"Engine_Settings_Record.paper_thick", "17"},
    {"Engine_Settings_Record.suction", "0"},  // VacuumIndex 5 has no suction value
    {"Engine_Settings_Record.page_drying_time", "18"},
    {"Engine_Settings_Record.platen_gap", "4"},
    {"Engine_Settings_Record.roll_tension", "3"},
};

// Later parts overwrite earlier keys. Merging usual_fields first therefore lets a case's
// borderless_margin of 42 replace the usual 0.
Fields merged(std::initializer_list<Fields> parts) {
  Fields all;
  for (const Fields& part : parts) {
    for (const auto& [key, value] : part) all[key] = value;
  }
  return all;
}

// Columns of a print-mode row as the job record carries them.
Fields print_mode(int media_code, int c2, int c3, int x, int y, int x2, int y2, int bits, int c9) {
  // Arguments map in order onto the job record's print-mode fields; c2 lands in colour_data. Cases
  // pass mode bits as expressions: 3 | 4 is 7 and 2051 | 4 is 2055.
  return {
      {"Engine_Job_Record.media_code", std::to_string(media_code)},
      {"Engine_Job_Record.colour_data", std::to_string(c2)},
      {"Engine_Job_Record.mode_c3", std::to_string(c3)},
      {"Engine_Job_Record.resolution_x", std::to_string(x)},
      {"Engine_Job_Record.resolution_y", std::to_string(y)},
      {"Engine_Job_Record.second_resolution_x", std::to_string(x2)},
      {"Engine_Job_Record.second_resolution_y", std::to_string(y2)},
      {"Engine_Job_Record.mode_bits", std::to_string(bits)},
      {"Engine_Job_Record.mode_c9", std::to_string(c9)},
  };
}

Fields geometry(int width, int length, int printable_width, int printable_length, int margin,
                const char* flags, int kind, int code, int borderless_margin = 0) {
  // The printable width and length each fill two fields, the plain one and the _again one.
  // borderless_margin defaults to 0, so only a case that passes it overrides the usual value.
  return {
      {"Engine_Job_Record.paper_width", std::to_string(width)},
      {"Engine_Job_Record.paper_length", std::to_string(length)},
      {"Engine_Job_Record.printable_width", std::to_string(printable_width)},
      {"Engine_Job_Record.printable_length", std::to_string(printable_length)},
      {"Engine_Job_Record.printable_width_again", std::to_string(printable_width)},
      {"Engine_Job_Record.printable_length_again", std::to_string(printable_length)},
      {"Engine_Job_Record.margin", std::to_string(margin)},
      {"Engine_Job_Record.media_flags", flags},
      {"Engine_Job_Record.media_kind", std::to_string(kind)},
      {"Engine_Job_Record.paper_code", std::to_string(code)},
      {"Engine_Job_Record.borderless_margin", std::to_string(borderless_margin)},
  };
}

class EngineRecords : public Print_Fixture {};

// Each case is plotted to a named file and cancelled before the first row. The engine trace must
// then hold exactly the expected fields and values, apart from band records.
TEST_F(EngineRecords, EveryFieldOfEveryRecord) {
  // In the user-defined case, the paper size is its printable size plus 84 in each direction, with
  // a margin of 42.
  const Page_Case cases[] = {
      {"A4 manual feed, 720 dpi, colour, mk paper 9, bidirectional",
       "media-source P3\nmedia-size A4_Manual_Feed\nres-color-mem 4\n",
       merged({settings_720,
               print_mode(364, 1, 1, 720, 720, 720, 1440, 3 | 4, 2),
               geometry(5952, 8418, 5784, 7938, 84, "0x80000010", 4, 9),
               {{"Engine_Page_Record.colour_mode", "12"}, {"Engine_Page_Record.gamma", "220"}}})},
      {"A2 borderless landscape, 360 dpi, bitonal, tracing media",
       "media-source P2\nmedia-size A2_Roll_Borderless_Landscape\nres-color-mem 3\n",
       merged({settings_360,
               print_mode(305, 0, 0, 360, 360, 720, 720, 3, 2),
               geometry(8419, 5981, 8503, 5981, 0, "0x80000411", 531, 256, 42),
               {{"Engine_Job_Record.extension", "Engine_Job_Extension"},
                {"Engine_Job_Extension.kind", "0x00020001"},
                {"Engine_Job_Extension.reserved", "0 0"},
                {"Engine_Page_Record.colour_mode", "4"},
                {"Engine_Page_Record.gamma", "180"}}})},
      {"user-defined roll, 360 dpi, indexed grey (colour flag cleared)",
       "media-size UserDefined\nres-color-mem 2\n",
       merged({settings_360,
               print_mode(305, 0, 0, 360, 360, 720, 720, 3, 2),
               geometry(84 + 15770, 84 + 17210, 15770, 17210, 42, "0x80000000", 530, 256),
               {{"Engine_Page_Record.colour_mode", "4"}, {"Engine_Page_Record.gamma", "180"}}})},
      {"A1 save roll, 720 dpi, indexed colour, photo-black ink, four colours",
       "media-source P1\nmedia-size A1_Save_Roll_Paper\nres-color-mem 5\n"
       "item CartrigeOpt long 1\nitem Color4Mode long 1\n",
       merged({settings_720,
               print_mode(365, 1, 1, 720, 720, 720, 1440, 2051 | 4, 2),
               geometry(16838, 23840, 16670, 23840, 0, "0x80000801", 256, 606),
               {{"Engine_Page_Record.colour_mode", "12"}, {"Engine_Page_Record.gamma", "220"}}})},
  };
  for (const Page_Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read from the configuration text, because only the usual path_list depends on it.
    const bool colour4 = c.configuration.find("Color4Mode long 1") != std::string::npos;
    // The one question before the job is answered and the second is cancelled, so the plot stops
    // at the first row, with every record already in the trace.
    Cancel_At progress(2);  // the records are all handed over before the first row
    plot(c.configuration + settings_items + "plot-file C:\\out.pwg\n", mark_drawn, &progress);
    const Engine_Trace t = trace();
    const Fields expected = merged({usual_fields(colour4), c.expected});
    // Each expected key must be present with exactly this value; the message names the key that
    // differs.
    for (const auto& [key, value] : expected) EXPECT_EQ(t.field(key), value) << key;
    // Nothing handed over that the case does not expect.
    for (const auto& [key, value] : t.fields) {
      // Band records come with the rows and are not part of what this test pins down.
      if (key.starts_with("Engine_Band_")) continue;
      // Every other traced field must be expected, so a field added to the trace fails here until
      // a case or usual_fields names it.
      EXPECT_TRUE(expected.contains(key)) << key << " = " << value;
    }
  }
}

}  // namespace
}  // namespace lindram::test
