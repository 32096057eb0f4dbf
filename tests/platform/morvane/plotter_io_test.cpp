/*
 * Tests the plotter output channel and the plot output stream beneath it. The fixture's
 * `definition` builds a definition carrying a plot file name in its Lindram shoebox and a port
 * name in its IO configuration. configure_output picks the plot file when it has a non-empty name
 * and otherwise the port; open_output, write_output and close_output then write to it, and
 * failures go to the handler's reports instead of throwing. Further tests cover the pages of one
 * plot, where the first open truncates and later opens append, a stream the host places in the
 * shoebox and commits at the end, and discard removing only the plot file it opened.
 */
#include "platform/morvane/zr_plotter_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "no_leaks.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/morvane/zr_plot_output.h"
#include "platform/morvane/zr_std_plotter_configuration.h"
#include "platform/morvane/zr_std_plotter_definition.h"
#include "platform/release/host_text.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Plot files and ports are Windows paths on drive C:, mapped onto a temporary folder.
class PlotterIO : public NoLeaks {
 protected:
  // A definition whose output goes to `plot_file` (null: none) or else to `port`.
  ZR_Smart_Pointer<ZR_Std_Plotter_Definition> definition(const host_char* plot_file,
                                                         const host_char* port) {
    ZR_Smart_Pointer<ZR_Std_Plotter_Definition> made(new ZR_Std_Plotter_Definition(handler_));
    ZR_Lindram_Shoebox lindram;
    lindram.set_plot_file_name(plot_file);
    ZR_Shoebox shoebox;
    shoebox.set_lindram_shoebox(&lindram);
    made->set_shoebox(&shoebox);
    // The configuration is handed over by raw pointer, as capabilities are in the definition
    // tests; the shoebox pieces and `io` are locals that end with this call.
    auto* config = new ZR_Std_Plotter_Configuration;
    ZR_Plotter_IO_Configuration io;
    io.set_port_name(port);
    config->set_io_configuration(&io);
    made->set_plotter_configuration(config);
    return made;
  }

  std::string contents(const fs::path& file) {
    // Binary mode keeps the zero bytes that some tests write.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  lindram::test::TempFolder folder_;
  ZR_Smart_Pointer<ZR_Error_Handler> handler_{new ZR_Error_Handler(nullptr)};
};

TEST_F(PlotterIO, WritesToThePlotFileBeforeThePort) {
  const host_string plot = folder_.host_path(HT("page.prn"));
  ZR_Plotter_IO io(handler_);
  ASSERT_TRUE(
      io.configure_output(definition(plot.c_str(), folder_.host_path(HT("port")).c_str()).get()));
  // The document information recorded here is read back after the output is closed.
  io.begin_document({HT("C:\\drawings\\plan.dwg"), HT("")});
  ASSERT_TRUE(io.open_output());
  EXPECT_EQ(io.write_output("RAS2", 4), 4);
  // A write returns the count of bytes written: 2 here, 0 for the empty write below, so the file
  // holds 4 + 2 = 6 bytes.
  EXPECT_EQ(io.write_output("\0\1", 2), 2);
  EXPECT_EQ(io.write_output("x", 0), 0);
  io.close_output();

  // Built with an explicit length of 6 so the embedded zero byte is not taken as the string's end.
  EXPECT_EQ(contents(folder_.linux_path(u"page.prn")), std::string("RAS2\0\1", 6));
  // With a plot file named, the port is never created.
  EXPECT_FALSE(fs::exists(folder_.linux_path(u"port")));
  EXPECT_TRUE(io.get_document_info().document_name == HT("C:\\drawings\\plan.dwg"));
  EXPECT_TRUE(handler_->reports().empty());
}

TEST_F(PlotterIO, WithoutAPlotFileWritesToThePortAndTruncatesIt) {
  const fs::path port = folder_.write_file(u"port", "old contents");
  ZR_Plotter_IO io(handler_);
  // An empty plot file name counts as none, so the port is used.
  ASSERT_TRUE(io.configure_output(definition(HT(""), folder_.host_path(HT("port")).c_str()).get()));
  ASSERT_TRUE(io.open_output());
  EXPECT_EQ(io.write_output("new", 3), 3);
  io.close_output();
  // Opening the port truncates it: the 12 bytes of "old contents" are replaced by the 3 written.
  EXPECT_EQ(contents(port), "new");
}

TEST_F(PlotterIO, FailuresAreReportedNotThrown) {
  const host_string unreachable = folder_.host_path(HT("missing\\page.prn"));
  ZR_Plotter_IO nowhere(handler_);
  // A null plot file and an empty port leave no output; configuring reports it, and opening
  // reports it again.
  EXPECT_FALSE(nowhere.configure_output(definition(nullptr, HT("")).get()));
  EXPECT_FALSE(nowhere.open_output());
  EXPECT_EQ(nowhere.write_output("x", 1), 0);

  ZR_Plotter_IO unopened(handler_);
  // Configuring succeeds although the folder is missing; the failure only appears when opening.
  EXPECT_TRUE(unopened.configure_output(definition(unreachable.c_str(), HT("")).get()));
  EXPECT_FALSE(unopened.open_output());
  EXPECT_EQ(unopened.write_output("x", 1), 0);

  // Three reports: configure and open on `nowhere`, then open on `unopened`; writes to an output
  // that was never opened return 0 and add none.
  ASSERT_EQ(handler_->reports().size(), 3u);
  EXPECT_EQ(handler_->reports()[0].message_number, corra::message::output_not_configured);
  EXPECT_EQ(handler_->reports()[1].message_number, corra::message::output_not_configured);
  EXPECT_EQ(handler_->reports()[2].message_number, corra::message::output_not_opened);
  // The detail is the plot file name followed by the system's error text.
  EXPECT_TRUE(handler_->reports()[2].detail_text ==
              unreachable + HT(": No such file or directory"));
}

TEST_F(PlotterIO, AFailedWriteIsReported) {
  // /dev/full opens but fails every write with "no space left", which makes a write failure
  // reproducible.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ZR_Plotter_IO io(handler_);
  ASSERT_TRUE(io.configure_output(definition(nullptr, HT("Z:\\dev\\full")).get()));
  ASSERT_TRUE(io.open_output());
  std::string block(3 << 20, 'x');  // larger than the stream's blocks
  // Fewer bytes than asked for are written, yet no exception escapes.
  EXPECT_LT(io.write_output(block.data(), static_cast<std::int32_t>(block.size())),
            static_cast<std::int32_t>(block.size()));
  io.close_output();
  ASSERT_FALSE(handler_->reports().empty());
  // Only the first report is checked, since the failure may be reported again at close.
  EXPECT_EQ(handler_->reports().front().message_number, corra::message::output_write_failed);
  EXPECT_TRUE(handler_->reports().front().detail_text ==
              ZR_String(HT("Z:\\dev\\full: No space left on device")));
}

// The pages of one plot: the first open begins the plot, every later one appends, and the
// stream the host put in the shoebox is the one every channel of the plot writes to. A channel's
// own stream writes the plot file as the data comes; the host's replaces it when it commits.
TEST_F(PlotterIO, ThePagesOfAPlotFollowEachOtherInOneStream) {
  // A file left from an earlier plot, which the first open of this plot must truncate.
  const fs::path file = folder_.write_file(u"page.prn", "an older plot");
  const host_string plot = folder_.host_path(HT("page.prn"));
  const auto pages = [&](ZR_Plotter_IO& io, const char* first, const char* second) {
    for (const char* page : {first, second}) {
      ASSERT_TRUE(io.open_output());
      EXPECT_EQ(io.write_output(page, 5), 5);
      io.close_output();
    }
  };
  {
    ZR_Plotter_IO io(handler_);
    ASSERT_TRUE(io.configure_output(definition(plot.c_str(), HT("")).get()));
    pages(io, "page1", "page2");
  }
  // The earlier contents are gone and the second page follows the first.
  EXPECT_EQ(contents(file), "page1page2");

  const auto shared = definition(plot.c_str(), HT(""));
  const auto output =
      ZR_Plot_Output::of_definition(*shared, ZR_Plot_Output::Writing::replaced_whole);
  shared->get_shoebox()->get_lindram_shoebox()->set_plot_output(output);
  ASSERT_TRUE(output->open());  // the host's open, before any page
  ZR_Plotter_IO first(handler_);
  ZR_Plotter_IO second(handler_);
  // Both channels are configured from the same definition and so write through the one stream from
  // its shoebox.
  ASSERT_TRUE(first.configure_output(shared.get()));
  ASSERT_TRUE(second.configure_output(shared.get()));
  pages(first, "page1", "page2");
  pages(second, "page3", "page4");
  EXPECT_EQ(contents(file), "page1page2") << "the plot file holds the earlier plot until the end";
  ASSERT_TRUE(output->commit());
  // Commit writes all four pages from both channels in the order they were written.
  EXPECT_EQ(contents(file), "page1page2page3page4");
  EXPECT_TRUE(handler_->reports().empty());
}

// A plot file written as the data comes (a channel's own stream).
TEST_F(PlotterIO, ADiscardedPlotRemovesItsPlotFileButNeverAPort) {
  struct Case {
    ZR_Plot_Output::Kind kind;
    bool opened;
    bool removed;
  };
  // Each case gives the output kind, whether it was opened, and whether discard should remove the
  // file and return true.
  const Case cases[] = {
      {ZR_Plot_Output::Kind::plot_file, true, true},
      {ZR_Plot_Output::Kind::plot_file, false, false},  // never opened: not this plot's file
      {ZR_Plot_Output::Kind::port, true, false},
  };
  for (const Case& c : cases) {
    // Rewritten each time, since an earlier case may have removed it.
    const fs::path file = folder_.write_file(u"out.prn", "before");
    ZR_Plot_Output output(ZR_String(folder_.host_path(HT("out.prn"))), c.kind,
                          ZR_Plot_Output::Writing::as_it_comes);
    if (c.opened) {
      ASSERT_TRUE(output.open());
      ASSERT_TRUE(output.write("part", 4));
    }
    EXPECT_EQ(output.discard(), c.removed);
    EXPECT_EQ(fs::exists(file), !c.removed);
  }
  // A name that no longer leads to the file the plot opened is left alone.
  ZR_Plot_Output output(ZR_String(folder_.host_path(HT("out.prn"))),
                        ZR_Plot_Output::Kind::plot_file, ZR_Plot_Output::Writing::as_it_comes);
  ASSERT_TRUE(output.open());
  fs::remove(folder_.linux_path(u"out.prn"));
  const fs::path other = folder_.write_file(u"out.prn", "someone else's");
  // The name now leads to a different file, so discard removes nothing and returns false.
  EXPECT_FALSE(output.discard());
  EXPECT_EQ(contents(other), "someone else's");
}

}  // namespace
