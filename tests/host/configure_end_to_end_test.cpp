// `lindram configure --script` as a person runs it, on a temporary drive C:.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/host_text_utf8.h"
#include "test_paths.h"
#include "tests/definition/staged_tree.h"
#include "tests/support/release_rules.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// exit_code is -1 when the shell could not be started or did not exit normally. output holds
// standard output and standard error together.
struct Program_Run {
  int exit_code;
  std::string output;
};

// Each test gets a fresh temporary folder standing for drive C. It holds the installed driver, the
// configuration file and any script.
class ConfigureEndToEnd : public testing::Test {
 protected:
  // The build's driver installed on the temporary drive as its release installs it: hosts
  // before 12 keep the working file beside the driver, which must be this test's own.
  ConfigureEndToEnd() {
    const fs::path drivers = drive.path() / "drivers";
    // The resources and the capability file go in an en folder only when the release rules ask for
    // a language folder. The driver itself always sits in drivers.
    const fs::path language =
        lindram::test::release_rules().language_folder ? drivers / "en" : drivers;
    fs::create_directories(language);
    fs::copy_file(lindram::test::staged_driver(),
                  drivers / lindram::test::staged_driver().filename());
    fs::copy_file(lindram::test::staged_resources(),
                  language / lindram::test::staged_resources().filename());
    fs::copy_file(lindram::test::staged_capability_file(),
                  language / lindram::test::staged_capability_file().filename());
  }
  // The path is written as a drive C path, which lindram_configure points at the temporary folder
  // through LINDRAM_DRIVE_C. Single quotes make the shell pass the backslashes through.
  static std::string driver_option() {
    return " --driver 'C:\\drivers\\" + lindram::test::build_name() + ".vrd'";
  }
  // Where the dialogs keep their working file.
  fs::path working_folder() const {
    if (!lindram::test::release_rules().working_file_in_temp_folder)
      return drive.path() / "drivers";
    // When the user is not found, the name segment is empty.
    const passwd* user = ::getpwuid(::geteuid());
    return drive.path() / "Users" / (user != nullptr ? user->pw_name : "") / "AppData" / "Local" /
           "Temp";
  }
  // Runs a shell command line, its standard error with its output.
  static Program_Run shell(const std::string& command) {
    Program_Run run{-1, {}};
    // popen runs the line through the shell, and 2>&1 merges standard error so that messages from
    // either stream are searched alike.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> chunk{};
    // fgets reads at most 4095 characters at a time, so a long line arrives in pieces that are
    // appended back together.
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
      run.output += chunk.data();
    }
    const int status = ::pclose(pipe);
    // A child ended by a signal gives -1 rather than a status.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  // `lindram configure` on the configuration, on the temporary drive C:.
  std::string lindram_configure() const {
    // The configuration file is the positional argument. Tests add --script after it or pipe
    // commands in.
    return "LINDRAM_DRIVE_C='" + drive.path().string() + "' '" +
           (fs::path(LINDRAM_STAGE_DIR) / "lindram").string() + "' configure '" +
           configuration.string() + "'" + driver_option();
  }
  Program_Run configure(const std::string& script) const {
    const fs::path script_file = drive.path() / "script.txt";
    // The temporary stream is flushed and closed at the end of this statement, before the program
    // reads the script.
    std::ofstream(script_file) << script;
    return shell(lindram_configure() + " --script '" + script_file.string() + "'");
  }
  std::string saved() const {
    // The file is read as bytes so tests can compare whole files exactly; a missing file reads as
    // empty.
    std::ifstream in(configuration, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  lindram::test::TempFolder drive;
  // Declared after drive, so drive is constructed first and its path exists when this member is
  // initialised.
  const fs::path configuration = drive.path() / "plotter.cfg";
};

TEST_F(ConfigureEndToEnd, OkSavesTheItemsAndTheNextRunShowsThem) {
  // The script toggles two check boxes, picks colours by text and rows by index, and types a
  // value, then clicks OK twice.
  const Program_Run first = configure(
      "click 1001\n"
      "click 1021\n"
      "choose 1004 \"Red\"\n"
      "choose 1008 \"Blue\"\n"
      "choose 1002 3\n"
      "choose 1012 0\n"
      "click 1032\n"
      "type 1036 \"-5\"\n"
      "click 1\n"
      "click 1\n");
  ASSERT_EQ(first.exit_code, 0) << first.output;
  const std::string text = saved();
  for (const char* line :
       {"item RASTER_ChangeColor boolean 1\n", "item RASTER_ConvertColor1 boolean 1\n",
        "item RASTER_RGB_Compare1_IndexColor long 255\n",
        "item RASTER_RGB_Swap1_IndexColor long 16711680\n", "item PaperKindMode_mk_color long 3\n",
        "item GammaMode_360 long 0\n", "item InkDensity_360 long -5\n",
        // The other resolution takes paper 4's record at 720 dpi: its defaults.
        "item GammaMode_720 long 1\n", "item PaperThick_720 long 2\n", "model-class 2\n"}) {
    // Each line is searched for anywhere in the file, so the order of items does not matter.
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }

  // The second run shows the dialog and closes it without OK, which exits with 3. The file must
  // stay byte for byte as the first run left it.
  const Program_Run second = configure("show\nclick 1032\nclose\nclose\n");
  EXPECT_EQ(second.exit_code, 3) << second.output;
  // show prints each control with its state, so the values saved by the first run are read back
  // through the dialog.
  EXPECT_NE(second.output.find("1001 check box \"Apply Color Conversion\" [x]"), std::string::npos)
      << second.output;
  EXPECT_NE(second.output.find("*3 Matte Media B"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("*0 1.8"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("1036 edit \"-5\""), std::string::npos) << second.output;
  EXPECT_EQ(saved(), text);
}

TEST_F(ConfigureEndToEnd, PlotFindsTheSavedItemsInTheDevice) {
  // The dialog starts from this configuration rather than from none.
  std::ofstream(configuration) << "lindram-host-configuration 1\nres-color-mem 0\n"
                                  "media-size A4_Roll_Paper_Portrait\nplot-file C:\\out.pwg\n";
  ASSERT_EQ(configure("choose 1002 3\nchoose 1012 0\nclick 1\n").exit_code, 0);
  const fs::path drawing = drive.path() / "drawing.txt";
  std::ofstream(drawing) << "lindram drawing 1\npage\nline 0 0 10 10\n";
  const fs::path trace = drive.path() / "trace.txt";
  // TARVO_ENGINE_TRACE names the file that receives the traced record fields. Each field is then
  // searched for as a tab-separated line of record, name, offset and value.
  const Program_Run plot = shell(
      "TARVO_ENGINE_TRACE='" + trace.string() + "' LINDRAM_DRIVE_C='" + drive.path().string() +
      "' '" + (fs::path(LINDRAM_STAGE_DIR) / "lindram").string() + "' plot '" +
      configuration.string() + "' '" + drawing.string() + "' --no-progress" + driver_option());
  ASSERT_EQ(plot.exit_code, 0) << plot.output;
  std::ifstream in(trace);
  const std::string fields{std::istreambuf_iterator<char>(in), {}};
  // Gamma row 0 is 1.8; Matte Media B is 0.2 mm thick.
  EXPECT_NE(fields.find("Engine_Page_Record\tgamma\t+40\t180\n"), std::string::npos) << fields;
  EXPECT_NE(fields.find("Engine_Settings_Record\tpaper_thick\t+16\t2\n"), std::string::npos);
}

TEST_F(ConfigureEndToEnd, CancelLeavesTheFileByteForByteAndBadCommandsSayWhy) {
  ASSERT_EQ(configure("click 1\n").exit_code, 0);
  const std::string before = saved();
  const Program_Run cancelled = configure("click 1001\nclick 9999\nclick 1005\njump\nclick 2\n");
  EXPECT_EQ(cancelled.exit_code, 1) << cancelled.output;
  EXPECT_NE(cancelled.output.find("script.txt:2: refused"), std::string::npos) << cancelled.output;
  EXPECT_NE(cancelled.output.find("script.txt:4: unknown command \"jump\""), std::string::npos)
      << cancelled.output;
  EXPECT_EQ(saved(), before);
  // A script that runs out cancels as well.
  EXPECT_EQ(configure("click 1001\n").exit_code, 3);
  EXPECT_EQ(saved(), before);
  // OK after a refused line saves nothing: the script failed, whatever it goes on to do.
  const Program_Run refused_then_ok = configure("click 1001\nclick 9999\nclick 1\n");
  EXPECT_EQ(refused_then_ok.exit_code, 1) << refused_then_ok.output;
  EXPECT_NE(refused_then_ok.output.find("not saved: the script had a command refused"),
            std::string::npos)
      << refused_then_ok.output;
  EXPECT_NE(refused_then_ok.output.find("script.txt:2: a command was refused; nothing was saved"),
            std::string::npos)
      << refused_then_ok.output;
  EXPECT_EQ(saved(), before);
  // What an opening saved before the refused line stands; the later OK saves nothing.
  const Program_Run saved_then_refused =
      configure("click 1001\nclick 1\nreopen\njump\nclick 1001\nclick 1\n");
  EXPECT_EQ(saved_then_refused.exit_code, 1) << saved_then_refused.output;
  EXPECT_NE(saved_then_refused.output.find("only what OK saved before this line was saved"),
            std::string::npos)
      << saved_then_refused.output;
  // The toggle of 1001 saved by the first OK stands in the file, so the file differs from before.
  const std::string after_first = saved();
  EXPECT_NE(after_first, before);
  EXPECT_EQ(configure("click 1001\nclick 1\n").exit_code, 0);
  EXPECT_EQ(saved(), before);  // the second toggle of 1001 was not saved: it undid the first
}

TEST_F(ConfigureEndToEnd, MessageBoxesAndHelpArePrintedAndAnswered) {
  // A damaged working file where the dialogs keep it: the dialog says so as it opens.
  const fs::path folder = working_folder();
  // The folder may not exist yet on the temporary drive.
  fs::create_directories(folder);
  if (lindram::test::release_rules().working_file_in_temp_folder) {
    // The folder is Users/<name>/AppData/Local/Temp, so three parents up is the user's folder.
    // That folder gets owner read, write and execute and nothing else.
    fs::permissions(folder.parent_path().parent_path().parent_path(), fs::perms::owner_all);
  }
  // The working file gets the name the dialogs read, with contents that are not a valid
  // definition.
  std::ofstream(folder / "tarvo42R63R.px_") << "<tarvo>";
  // click 2 is refused while the message box is open, and key enter answers the box. Then come
  // click 1003 and Cancel; the run must print the help file and the topic that the release rules
  // give.
  const Program_Run run = configure("click 2\nkey enter\nclick 1003\nclick 2\n");
  EXPECT_EQ(run.exit_code, 1) << run.output;  // its first line was refused
  EXPECT_NE(
      run.output.find("== message box \"Custom Properties Error\"\n  The contents of the "
                      "definition file are incorrect.\nDefaults will be used.\n  buttons: 1 OK"),
      std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("script.txt:1: a message box takes"), std::string::npos) << run.output;
  const auto& rules = lindram::test::release_rules();
  // The topic depends on whether the release uses HTML help.
  const std::string help = "help: " + lindram::host::utf8_of(rules.help_file) + ", topic " +
                           (rules.html_help ? "html/menu02" : "Custom Properties setting");
  EXPECT_NE(run.output.find(help), std::string::npos) << run.output;
}

TEST_F(ConfigureEndToEnd, CommandsComeFromTheTerminalWithoutAScript) {
  // Without --script the commands come from standard input. A bad line is reported after "> !" and
  // the run goes on, so the exit code stays 0.
  const Program_Run run = shell("printf 'jump\\nclick 1\\n' | " + lindram_configure());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("> ! unknown command \"jump\""), std::string::npos) << run.output;
  // The OK that follows the bad line saved the configuration.
  EXPECT_NE(saved().find("item PaperKindMode_mk_color long 0\n"), std::string::npos);
}

TEST_F(ConfigureEndToEnd, ExportImportAndThePickerInOneRun) {
  // The user's temporary folder holds the working file.
  const passwd* user = ::getpwuid(::geteuid());
  // ASSERT makes a missing user fail the test instead of naming a folder with an empty user name.
  ASSERT_NE(user, nullptr);
  const fs::path temp = drive.path() / "Users" / user->pw_name / "AppData" / "Local" / "Temp";
  fs::create_directories(temp);
  // Only the user's folder gets its permissions set here.
  fs::permissions(drive.path() / "Users" / user->pw_name, fs::perms::owner_all);
  std::ofstream(configuration) << "lindram-host-configuration 1\nres-color-mem 0\n"
                                  "media-size A4_Roll_Paper_Portrait\nplot-file C:\\out.pwg\n";
  fs::create_directories(drive.path() / "out");
  fs::create_directories(drive.path() / "big");
  fs::create_directories(drive.path() / "bad");
  // Two files bear the working file's name: one of 32768 bytes and one with a damaged body. Each
  // must be refused on import.
  std::ofstream(drive.path() / "big" / "tarvo42R63R.px_") << std::string(32768, '<');
  std::ofstream(drive.path() / "bad" / "tarvo42R63R.px_") << "<tarvo>";
  // Where a bare name would find it: a picker without its dialog export.
  const fs::path current = drive.path() / "current";
  fs::create_directories(current);
  // The run below changes into this folder with cd, so a lookup by bare name would reach this copy
  // rather than the picker beside the program.
  fs::copy_file(fs::path(LINDRAM_COLORPICK_VARIANTS_DIR) / "no_dialog" / "color.dll",
                current / "color.dll");

  const fs::path script_file = drive.path() / "script.txt";
  // Each reopen opens the dialog again within the same run, and each key enter answers the message
  // box that the line before it raised.
  std::ofstream(script_file) << "click 1001\nclick 1021\nclick 1032\ntype 1036 \"-5\"\nclick 1\n"
                                "click 1034\n"  // refused: nothing committed before this OK
                                "key enter\n"
                                "click 1\n"
                                "reopen\n"
                                "click 1034\nfile \"C:\\\\out\\\\any name.txt\"\n"
                                "choose 1012 0\nclick 1032\ntype 1036 \"+3\"\nclick 1\nclick 1\n"
                                "reopen\n"
                                "click 1033\nfile \"C:\\\\out\\\\tarvo42R63R.px_\"\n"
                                "choose 1008 8\ncolour 11\n"
                                "click 1\n"
                                "reopen\n"
                                "click 1033\nfile \"C:\\\\big\\\\tarvo42R63R.px_\"\nkey enter\n"
                                "click 1033\nfile \"C:\\\\bad\\\\tarvo42R63R.px_\"\nkey enter\n"
                                "click 2\n";
  const std::string working_file = (working_folder() / "tarvo42R63R.px_").string();
  const Program_Run run = shell("cd '" + current.string() + "' && " + lindram_configure() +
                                " --script '" + script_file.string() + "'");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  // Counts every match, starting each search one byte past the last one, so the text must appear
  // exactly the expected number of times.
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (auto at = run.output.find(what); at != std::string::npos;
         at = run.output.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count("You cannot export until the Custom Properties settings have been set."), 1u);
  // The run makes three saves and two refused imports, one for the big file and one for the
  // damaged file.
  EXPECT_EQ(count("saved: "), 3u) << run.output;
  EXPECT_EQ(count("Contents of the selected file are incorrect."), 2u) << run.output;
  // The picker beside the program, given the row's index (White), not the one in the current
  // folder.
  EXPECT_EQ(count("== colour picker\n  current index 0,"), 1u) << run.output;

  std::ifstream exported_in(drive.path() / "out" / "tarvo42R63R.px_", std::ios::binary);
  const std::string exported{std::istreambuf_iterator<char>(exported_in), {}};
  std::ifstream working_in(working_file, std::ios::binary);
  const std::string working{std::istreambuf_iterator<char>(working_in), {}};
  ASSERT_FALSE(exported.empty());
  EXPECT_EQ(working, exported);  // the import, rewritten by the last OK, byte for byte
  // The export is not written under the name typed in the script.
  EXPECT_FALSE(fs::exists(drive.path() / "out" / "any name.txt"));

  const std::string text = saved();
  for (const char* line : {"item GammaMode_360 long 1\n", "item InkDensity_360 long -5\n",
                           "item RASTER_RGB_Swap1_IndexColor long 8355839\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }

  std::ofstream(drive.path() / "drawing.txt") << "lindram drawing 1\npage\nline 0 0 10 10\n";
  const fs::path trace = drive.path() / "trace.txt";
  const Program_Run plot = shell(
      "TARVO_ENGINE_TRACE='" + trace.string() + "' LINDRAM_DRIVE_C='" + drive.path().string() +
      "' '" + (fs::path(LINDRAM_STAGE_DIR) / "lindram").string() + "' plot '" +
      configuration.string() + "' '" + (drive.path() / "drawing.txt").string() + "' --no-progress");
  ASSERT_EQ(plot.exit_code, 0) << plot.output;
  std::ifstream trace_in(trace);
  const std::string fields{std::istreambuf_iterator<char>(trace_in), {}};
  // Ink density -5 %: (1 - 0.05) x 1024.
  EXPECT_NE(fields.find("Engine_Settings_Record\tink_density\t+8\t972\n"), std::string::npos)
      << fields;
}

TEST_F(ConfigureEndToEnd, ErrorsExitWithOneAndUsageWithTwo) {
  // copies 0 on the file's second line must be refused with the file name and line, and the run
  // must exit with 1.
  std::ofstream(configuration) << "lindram-host-configuration 1\ncopies 0\n";
  const Program_Run bad = configure("click 1\n");
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.output.find("plotter.cfg:2: copies must be"), std::string::npos) << bad.output;
  // A missing configuration argument or --script without its value is a usage error (2). A script
  // that cannot be opened is an ordinary error (1).
  EXPECT_EQ(
      shell("'" + (fs::path(LINDRAM_STAGE_DIR) / "lindram").string() + "' configure").exit_code, 2);
  EXPECT_EQ(shell(lindram_configure() + " --script").exit_code, 2);
  EXPECT_EQ(shell(lindram_configure() + " --script '/no/such/script'").exit_code, 1);
}

}  // namespace
