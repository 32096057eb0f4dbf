/*
 * Tests the host configuration text and file. parse_host_configuration turns text into a
 * Host_Configuration whose settings are each optional and keep their value and line, and it
 * refuses bad text with a Configuration_Error naming the file and line. format_host_configuration
 * writes the settings back as text that parses to the same thing. write_host_configuration
 * replaces a file through any links to it: it keeps an existing file's mode, gives a new file the
 * umask's mode and leaves nothing else in the folder. read_host_configuration reads a file through
 * the parser.
 */
#include "host/host_configuration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "tests/support/temp_folder.h"

namespace lindram::host {
namespace {

constexpr std::string_view full_text =
    "lindram-host-configuration 1\n"
    "# a comment\n"
    "\n"
    "model-class 2\n"
    "media-source  Roll Paper \n"
    "media-size A4_Roll_Paper_Portrait\n"
    "res-color-mem 4\n"
    "copies 3\n"
    "plot-file C:\\plots\\été.prn\n"
    "item RASTER_ChangeColor boolean 1\n"
    "item GammaMode_360 long -5\n";

TEST(HostConfiguration, ReadsEverySetting) {
  const Host_Configuration c = parse_host_configuration(full_text, "saved.cfg");
  // These are assertions because the dereferences below need every setting present.
  ASSERT_TRUE(c.model_class && c.media_source && c.media_size && c.res_color_mem && c.copies &&
              c.output);
  EXPECT_EQ(c.model_class->value, 2);
  // The spaces around the name are trimmed, but the one inside it is kept.
  EXPECT_EQ(c.media_source->value, HT("Roll Paper"));
  EXPECT_EQ(c.media_source->line, 5);
  EXPECT_EQ(c.media_size->value, HT("A4_Roll_Paper_Portrait"));
  EXPECT_EQ(c.res_color_mem->value, 4);
  EXPECT_EQ(c.copies->value, 3);
  // plot-file fills `output`; port and plot-file share that one setting, so giving both is refused
  // as the output given twice.
  EXPECT_EQ(c.output->value.kind, Output_Kind::plot_file);
  EXPECT_EQ(c.output->value.target, win::host_text(u"C:\\plots\\été.prn"));
  ASSERT_EQ(c.items.size(), 2u);
  EXPECT_EQ(c.items[0].kind, Item_Kind::Boolean);
  EXPECT_EQ(c.items[1].value, -5);
  EXPECT_EQ(c.items[1].line, 11);
}

TEST(HostConfiguration, FormattedTextReadsBackAsTheSameSettings) {
  const Host_Configuration c = parse_host_configuration(full_text, "a");
  const std::string written = format_host_configuration(c);
  // Comparing formatted text rather than values checks every field at once: the written text must
  // come back unchanged through a second parse and format.
  EXPECT_EQ(format_host_configuration(parse_host_configuration(written, "b")), written);
  // A header with no newline and nothing after it gives a configuration with no settings and no
  // items.
  const Host_Configuration empty = parse_host_configuration("lindram-host-configuration 1", "c");
  EXPECT_FALSE(empty.model_class || empty.media_source || empty.output);
  EXPECT_TRUE(empty.items.empty());
}

TEST(HostConfiguration, RefusesMalformedTextWithFileAndLine) {
  const std::string head = "lindram-host-configuration 1\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "f: empty; the first line must be \"lindram-host-configuration 1\""},
      {"lindram-host-configuration 2\n", "f:1: the first line must be"},
      {head + "colour 1\n", "f:2: unknown setting \"colour\""},
      {head + "colour\xC2\x9B 1\n", "f:2: unknown setting \"colour\\xC2\\x9B\""},
      {head + "copies 0\n", "f:2: copies must be a whole number from 1 to 9999, not \"0\""},
      {head + "copies 2x\n", "f:2: copies must be a whole number"},
      {head + "model-class 4\n", "f:2: model-class must be a whole number from 0 to 3"},
      {head + "res-color-mem -1\n", "f:2: res-color-mem must be"},
      {head + "media-source\n", "f:2: media-source needs a name"},
      {head + "copies 1\n\ncopies 2\n", "f:4: copies given twice (first at line 2)"},
      {head + "port LPT1\nplot-file C:\\a\n", "f:3: the output is given twice (first at line 2)"},
      {head + "item K long\n", "f:2: an item is \"item <key> long|boolean <value>\""},
      {head + "item K text 1\n", "f:2: an item's kind is long or boolean, not \"text\""},
      {head + "item K boolean 2\n", "f:2: a boolean must be a whole number from 0 to 1"},
      {head + "item K long 2147483648\n", "f:2: a long must be a whole number"},
      {head + "item K long 1\nitem K long 2\n", "f:3: item K given twice (first at line 2)"},
      {head + "item Device_ID long 1\n", "f:2: Device_ID is given as model-class"},
      {head + "media-size A\x01\n", "f:2: control character in the line"},
      {head + "media-size \xC3\x28\n", "f:2: not valid UTF-8"},
      {head + "media-size " + std::string(max_line_bytes, 'a') + "\n", "f:2: line longer than"},
      {std::string(max_configuration_bytes + 1, '#'), "f: larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    try {
      parse_host_configuration(c.text, "f");
      ADD_FAILURE() << "accepted";
    } catch (const Configuration_Error& error) {
      // rfind(c.error, 0) returns 0 only when the message begins with c.error, so each case names
      // just the start of its message.
      EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
    }
  }
}

TEST(HostConfiguration, WritesAtomicallyAndKeepsTheFileMode) {
  test::TempFolder folder;
  const auto file = folder.path() / "saved.cfg";
  Host_Configuration c;
  c.copies = Setting<int>{2, 0};
  write_host_configuration(file, c);
  EXPECT_EQ(read_host_configuration(file).copies->value, 2);
  ::chmod(file.c_str(), 0600);
  c.set_item(HT("K"), Item_Kind::Long, 7);
  write_host_configuration(file, c);
  EXPECT_EQ(read_host_configuration(file).find_item(HT("K"))->value, 7);
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(HostConfiguration, WritesThroughLinksAndGivesNewFilesTheUmasksPermissions) {
  namespace fs = std::filesystem;
  const auto text_of = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const struct {
    const char* what;
    // Made in "own" (the configuration's folder) and "shared"; "cfg" is what is written.
    void (*make)(const fs::path& own, const fs::path& shared);
    const char* written;  // relative to the folder, the file that gets the text
    mode_t umask;
    mode_t mode;  // of the file written
  } cases[] = {
      {"new file, umask 022", [](const fs::path&, const fs::path&) {}, "own/cfg", 022, 0644},
      {"new file, umask 077", [](const fs::path&, const fs::path&) {}, "own/cfg", 077, 0600},
      {"relative link to a shared file",
       [](const fs::path& own, const fs::path& shared) {
         std::ofstream(shared / "cfg") << "old";
         fs::permissions(shared / "cfg", fs::perms(0640));
         // The relative link is resolved from the link's folder, so the text lands in shared/cfg,
         // which keeps its 0640 mode even under umask 077.
         fs::create_symlink("../shared/cfg", own / "cfg");
       },
       "shared/cfg", 077, 0640},
      {"link to a link, absolute",
       [](const fs::path& own, const fs::path& shared) {
         std::ofstream(shared / "cfg") << "old";
         fs::create_symlink(shared / "cfg", shared / "hop");
         fs::create_symlink(shared / "hop", own / "cfg");
       },
       "shared/cfg", 022, 0644},
      {"link to nothing yet",
       [](const fs::path& own, const fs::path& shared) {
         // For a link whose target is missing, the file is made at the target with the umask's
         // mode: 027 gives 0640, and own/cfg stays a link.
         fs::create_symlink(shared / "cfg", own / "cfg");
       },
       "shared/cfg", 027, 0640},
  };
  Host_Configuration c;
  c.copies = Setting<int>{2, 0};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    test::TempFolder folder;
    fs::create_directories(folder.path() / "own");
    fs::create_directories(folder.path() / "shared");
    k.make(folder.path() / "own", folder.path() / "shared");
    const bool link = fs::is_symlink(folder.path() / "own/cfg");
    // umask returns the old mask, which is restored right after the write, so the files made by
    // the case and by later tests keep the process's mask.
    const mode_t before = ::umask(k.umask);
    write_host_configuration(folder.path() / "own/cfg", c);
    ::umask(before);
    const fs::path written = folder.path() / k.written;
    EXPECT_EQ(text_of(written), format_host_configuration(c));
    // A link is written through; it is not replaced by a regular file.
    EXPECT_EQ(fs::is_symlink(folder.path() / "own/cfg"), link);
    struct stat status {};
    ASSERT_EQ(::stat(written.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, k.mode);
    // Nothing is left beside either: the folders hold what the case made and the file written.
    for (const char* sub : {"own", "shared"}) {
      for (const auto& entry : fs::directory_iterator(folder.path() / sub)) {
        // Any name starting with '.' counts as something left behind by the write.
        EXPECT_EQ(entry.path().filename().string().front() == '.', false) << entry.path();
      }
    }
  }
}

TEST(HostConfiguration, RefusesFilesItMayNotReplace) {
  namespace fs = std::filesystem;
  test::TempFolder folder;
  const fs::path loop = folder.path() / "loop.cfg";
  // The link names itself, so it never resolves; the expected text stops before the system's
  // reason.
  fs::create_symlink("loop.cfg", loop);
  const fs::path device = folder.path() / "device.cfg";
  // /dev/null is not a regular file, so the write is refused and the link stays in place.
  fs::create_symlink("/dev/null", device);
  const fs::path read_only = folder.path() / "read_only.cfg";
  std::ofstream(read_only) << "old";
  fs::permissions(read_only, fs::perms(0444));
  struct Case {
    const char* what;
    fs::path file;
    std::string error;
  };
  std::vector<Case> cases = {
      {"a link that loops", loop, "loop.cfg: cannot write: "},
      {"a link to a device", device, "device.cfg: cannot write: not a regular file"},
  };
  // Root may write any file, as the system says; others may not write this one.
  if (::geteuid() != 0) {
    cases.push_back({"read-only", read_only, "read_only.cfg: cannot write: Permission denied"});
  }
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    try {
      write_host_configuration(k.file, Host_Configuration{});
      ADD_FAILURE() << "written";
    } catch (const Configuration_Error& error) {
      EXPECT_NE(std::string(error.what()).find(k.error), std::string::npos) << error.what();
    }
  }
  EXPECT_TRUE(fs::is_symlink(device));
  std::ifstream in(read_only);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  // Three entries remain: the two links and the untouched read-only file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 3);
}

TEST(HostConfiguration, FailedWriteLeavesNothingBehind) {
  test::TempFolder folder;
  const auto target = folder.path() / "is_a_folder";
  std::filesystem::create_directories(target / "inside");
  // The target is a folder, so the write fails; the folder and its contents survive, and nothing
  // new appears beside it.
  EXPECT_THROW(write_host_configuration(target, Host_Configuration{}), Configuration_Error);
  EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  EXPECT_THROW(read_host_configuration(target), Configuration_Error);
  try {
    // A missing file is reported with its name and "cannot open".
    read_host_configuration(folder.path() / "missing.cfg");
    ADD_FAILURE();
  } catch (const Configuration_Error& error) {
    EXPECT_NE(std::string(error.what()).find("missing.cfg: cannot open"), std::string::npos);
  }
}

}  // namespace
}  // namespace lindram::host
