/*
 * Drives the host's plot command end to end through the fixture's run, which takes an optional
 * saved configuration and drawing text, returns host::plot_printed or host::plot_failed, and
 * leaves what it said in out and errors. The printer data lands as a PWG stream under tree_root,
 * the Linux folder behind drive C:, and the tests read it back with read_pwg to check page headers
 * and pixels. Other tests check that bad input is named by file and line, and that a failing
 * engine step reaches the user with the host's error text. The last tests call Host_Plot_Output's
 * failure report and Interrupt_Progress's signal handling directly.
 */
#include "host/plot_command.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "host/configured_definition.h"
#include "host/host_configuration.h"
#include "host/interrupt_progress.h"
#include "host/plot_output.h"
#include "host/plot_session.h"
#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/host_text_conversion.h"
#include "tests/print/plot_command_fixture.h"
#include "tests/print/print_fixture.h"

namespace lindram::test {
namespace {

using PlotCommand = Plot_Command_Fixture;

// Shared by most tests: an A4 roll portrait page in res-color-mem entry 0, which the colour-mode
// tests show as an sRGB page, written to the plot file C:\out.pwg, that is tree_root()/out.pwg.
const std::string configuration =
    "lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\nres-color-mem 0\n"
    "plot-file C:\\out.pwg\n";
// One page with a red, weight-2 line from (10, 10) to (150, 10); the pixel checks below read these
// coordinates as millimetres above the printable area's bottom edge.
const std::string drawing =
    "lindram drawing 1\npage\ncolour 255 0 0\nweight 2\nline 10 10 150 10\n";

TEST_F(PlotCommand, WithoutArgumentsPrintsTheSampleSheetHere) {
  // With neither text given, run falls back to the built-in sample sheet, writes it to
  // lindram-sample.pwg at the tree root and prints that path on out.
  ASSERT_EQ(run(std::nullopt, std::nullopt), host::plot_printed) << errors.str();
  EXPECT_NE(out.str().find((tree_root() / "lindram-sample.pwg").string()), std::string::npos)
      << out.str();
  const Pwg_Stream stream = read_pwg(file_bytes(HT("lindram-sample.pwg")));
  ASSERT_TRUE(stream.complete);
  ASSERT_EQ(stream.pages.size(), 1u);
  const Pwg_Page& page = stream.pages[0];
  EXPECT_EQ(page.header.cupsColorSpace, CUPS_CSPACE_SRGB);
  // No configuration is given, so this page size comes from the sample sheet and not from the
  // shared A4 configuration.
  EXPECT_EQ(page.header.cupsWidth, 5869u) << "A3 landscape at 360 dpi";
  EXPECT_EQ(page.header.cupsHeight, 4125u);
  std::size_t inked = 0;
  // Counts every byte, over all three channels, that is not 255; a blank white page would give 0.
  for (const std::uint8_t byte : page.pixels) inked += byte != 255;
  EXPECT_GT(inked, 100000u) << "lines, fills and dots were drawn";
}

TEST_F(PlotCommand, PrintsTheDrawingWhereTheConfigurationSays) {
  ASSERT_EQ(run(configuration, drawing), host::plot_printed) << errors.str();
  EXPECT_NE(out.str().find("printed 1 page to"), std::string::npos) << out.str();
  const Pwg_Stream stream = read_pwg(file_bytes(HT("out.pwg")));
  ASSERT_EQ(stream.pages.size(), 1u);
  const Pwg_Page& page = stream.pages[0];
  // The line lies 10 mm above the printable area's bottom edge, from 10 to 150 mm.
  const unsigned y = page.header.cupsHeight - 1 - static_cast<unsigned>(10 / 25.4 * 360);
  // 80 mm is 80 / 25.4 * 360 = 1133 pixels, inside the 10 to 150 mm span of the line, so this
  // pixel must be pure red.
  const auto red = page.pixel(static_cast<unsigned>(80 / 25.4 * 360), y);
  EXPECT_EQ(std::vector<std::uint8_t>(red.begin(), red.end()),
            (std::vector<std::uint8_t>{255, 0, 0}));
  // 200 mm is 2834 pixels, past the line's end at 150 mm, so this pixel on the same row stays
  // white; only the first two channels are checked.
  const auto white = page.pixel(static_cast<unsigned>(200 / 25.4 * 360), y);
  EXPECT_EQ(white[0], 255);
  EXPECT_EQ(white[1], 255);
}

// The saved file name is UTF-8, the driver gets it as a host text (code page 1252 in host 8) and
// the printer data lands under the same UTF-8 name.
TEST_F(PlotCommand, APlotFileNamedBeyondAsciiKeepsItsName) {
  // The shared configuration with only the plot file renamed to one whose UTF-8 bytes go beyond
  // ASCII.
  const std::string named =
      "lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\nres-color-mem 0\n"
      "plot-file C:\\caf\xC3\xA9 \xE2\x82\xAC.pwg\n";
  ASSERT_EQ(run(named, drawing), host::plot_printed) << errors.str();
  // The file on disk must carry the same UTF-8 bytes as the configuration line, not a re-encoded
  // name.
  EXPECT_TRUE(std::filesystem::exists(tree_root() / "caf\xC3\xA9 \xE2\x82\xAC.pwg")) << out.str();
  // Converting the UTF-16 name to the host's text and opening it through file_bytes checks that
  // the name round-trips through the host conversion too.
  EXPECT_EQ(read_pwg(file_bytes(win::host_text(u"caf\u00E9 \u20AC.pwg"))).pages.size(), 1u);
}

TEST_F(PlotCommand, BadInputNamesFileAndLineAndSendsNothing) {
  struct Case {
    std::string configuration;
    std::string drawing;
    std::string where;
  };
  // Each expected prefix names the file, saved.cfg for the configuration or sheet.drw for the
  // drawing, and the one-based line of the bad entry: copies 0, an unknown media size, a colour
  // component of 300, and a line drawn before any page.
  const Case cases[] = {
      {"lindram-host-configuration 1\ncopies 0\nplot-file C:\\out.pwg\n", drawing, "saved.cfg:2:"},
      {"lindram-host-configuration 1\nmedia-size Nothing_Like_It\nplot-file C:\\out.pwg\n", drawing,
       "saved.cfg:2:"},
      {configuration, "lindram drawing 1\npage\ncolour 300 0 0\n", "sheet.drw:3:"},
      {configuration, "lindram drawing 1\nline 0 0 1 1\n", "sheet.drw:2:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Removing earlier output first is what lets the file_exists check below prove that this run
    // wrote nothing.
    std::filesystem::remove(tree_root() / "out.pwg");
    EXPECT_EQ(run(c.configuration, c.drawing), host::plot_failed);
    EXPECT_NE(errors.str().find(c.where), std::string::npos) << errors.str();
    EXPECT_FALSE(file_exists(HT("out.pwg")));
  }
}

TEST_F(PlotCommand, AFailingPageExitsWithTheHostErrorText) {
  // Makes the engine's InitPage return -15, the result the engine-failure tests expect to read as
  // Spooler Error.
  setenv("TARVO_ENGINE_FAIL", "InitPage=-15", 1);
  EXPECT_EQ(run(configuration, drawing), host::plot_failed);
  // The failure reaches errors as the driver's error text together with the engine result's own
  // text as detail.
  EXPECT_NE(errors.str().find("Image Engine File Writer DLL load failure"), std::string::npos)
      << errors.str();
  EXPECT_NE(errors.str().find("Spooler Error"), std::string::npos) << errors.str();
}

// After a failure the host says what had been printed and what became of the output: a plot
// file keeps what it held before (or stays unmade), a port keeps its pages.
TEST_F(PlotCommand, AfterAFailureTheHostSaysWhatHadBeenPrinted) {
  // Three cases: a plot file over an earlier one, a plot file under a new name, and a port over an
  // earlier file.
  const struct {
    std::string output;
    const char* earlier;  // what the file held before the plot; null: nothing there
    std::string said;
  } cases[] = {
      {"plot-file C:\\out.pwg\n", "the earlier plot",
       "the plot file C:\\out.pwg (" + (tree_root() / "out.pwg").string() +
           ") keeps what it held before: this plot's new file was removed (1 of 2 printed "
           "before it)"},
      {"plot-file C:\\out.pwg\n", nullptr, "nothing was written to the plot file C:\\out.pwg"},
      {"port C:\\out.pwg\n", "the earlier plot", "1 page of 2 had gone to port C:\\out.pwg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output + (c.earlier ? "over a file" : "to a new name"));
    std::filesystem::remove(tree_root() / "out.pwg");
    if (c.earlier) write("out.pwg", c.earlier);
    // The session is built by hand rather than through run, so discard can be called on an output
    // that was opened but never plotted to.
    const host::Host_Configuration saved = host::parse_host_configuration(
        "lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\n" + c.output,
        "saved.cfg");
    host::Plot_Session session(*library,
                               ZR_Smart_Pointer<ZR_Error_Handler>(new ZR_Error_Handler(nullptr)));
    session.configure(saved, "saved.cfg");
    host::Host_Plot_Output output(session.definition());
    // open answers an empty string when the output opened.
    ASSERT_EQ(output.open(), "");
    // discard is told of a failure with 1 of 2 pages printed; its words must match the
    // destination: a replaced plot file, one never made, or a port.
    EXPECT_NE(output.discard("failure", 1, 2).find(c.said), std::string::npos);
    const bool is_port = c.output.starts_with("port");
    // A plot file exists afterwards only if one was there before; a port's file stays, since its
    // pages had already gone out.
    EXPECT_EQ(file_exists(HT("out.pwg")), c.earlier != nullptr || is_port);
    if (c.earlier != nullptr && !is_port) {
      const auto bytes = file_bytes(HT("out.pwg"));
      // The earlier content survives byte for byte, so the plot never wrote over it.
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.earlier);
    }
  }
}

// Ctrl-C, SIGTERM and SIGHUP: each makes the progress answer "cancelled" and is named, until the
// progress goes and the previous handling is back.
TEST(InterruptProgress, ASignalAnswersCancelledUntilItGoes) {
  // Static so that the capture-less lambda below, which must convert to a plain function pointer
  // for sa_handler, can record which signal reached the previous handling.
  static int previous_called = 0;
  for (const auto& [number, name] :
       {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(name);
    struct sigaction test_handler {};
    test_handler.sa_handler = [](int signal) { previous_called = signal; };
    struct sigaction saved {};
    // Installs the recording handler as the previous handling and keeps the real one in saved, put
    // back at the end of each pass.
    sigaction(number, &test_handler, &saved);
    previous_called = 0;
    {
      // Constructing Interrupt_Progress takes the signal over; leaving this block must hand it
      // back to the recording handler.
      host::Interrupt_Progress progress;
      EXPECT_EQ(progress.report_status(ZR_Progress::ask_cancelled), 0);
      EXPECT_STREQ(progress.signal_name(), "");
      // raise runs the handler before it returns, so the state can be checked on the next line.
      std::raise(number);
      EXPECT_EQ(progress.report_status(ZR_Progress::ask_cancelled), 1);
      EXPECT_TRUE(progress.interrupted());
      EXPECT_STREQ(progress.signal_name(), name);
      // While the progress lives the signal is absorbed: the previous handler is not chained.
      EXPECT_EQ(previous_called, 0);
    }
    // With the progress gone, the same signal must reach the recording handler again.
    std::raise(number);
    EXPECT_EQ(previous_called, number) << "the previous handling is back";
    sigaction(number, &saved, nullptr);
  }
}

// A program started with hangups ignored (nohup) keeps plotting through one.
TEST(InterruptProgress, AnIgnoredHangupStaysIgnored) {
  // Stands for a process started under nohup: SIGHUP is already ignored before the progress is
  // made.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved {};
  sigaction(SIGHUP, &ignore, &saved);
  {
    host::Interrupt_Progress progress;
    std::raise(SIGHUP);
    // The progress leaves an ignored hangup ignored, so raising it neither cancels the plot nor
    // ends the process.
    EXPECT_FALSE(progress.interrupted());
  }
  struct sigaction after {};
  // Restores the original handling and reads back what was in place, which must still be SIG_IGN
  // after the progress went.
  sigaction(SIGHUP, &saved, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace lindram::test
