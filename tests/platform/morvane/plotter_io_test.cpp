#include "platform/morvane/zr_plotter_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "platform/corra/zr_host_messages.h"
#include "platform/morvane/zr_std_plotter_configuration.h"
#include "platform/morvane/zr_std_plotter_definition.h"
#include "no_leaks.h"

namespace {

namespace fs = std::filesystem;

class PlotterIO : public NoLeaks {
 protected:
  void SetUp() override {
    NoLeaks::SetUp();
    folder_ = fs::temp_directory_path() / ("morvane_io_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    NoLeaks::TearDown();
  }

  // A definition whose output goes to `plot_file` (null: none) or else to `port`.
  ZR_Smart_Pointer<ZR_Std_Plotter_Definition> definition(const fs::path* plot_file, const char16_t* port) {
    ZR_Smart_Pointer<ZR_Std_Plotter_Definition> made(new ZR_Std_Plotter_Definition(handler_));
    ZR_Lindram_Shoebox lindram;
    if (plot_file != nullptr) lindram.set_plot_file_name(ZR_String::from_utf8(plot_file->string()));
    ZR_Shoebox shoebox;
    shoebox.set_lindram_shoebox(&lindram);
    made->set_shoebox(&shoebox);
    auto* config = new ZR_Std_Plotter_Configuration;
    ZR_Plotter_IO_Configuration io;
    io.set_port_name(port);
    config->set_io_configuration(&io);
    made->set_plotter_configuration(config);
    return made;
  }

  std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path folder_;
  ZR_Smart_Pointer<ZR_Error_Handler> handler_{new ZR_Error_Handler(nullptr)};
};

TEST_F(PlotterIO, WritesToThePlotFileBeforeThePort) {
  const fs::path plot = folder_ / "page.prn";
  const fs::path port = folder_ / "port";
  ZR_Plotter_IO io(handler_);
  ASSERT_TRUE(io.configure_output(definition(&plot, ZR_String::from_utf8(port.string())).get()));
  io.begin_document({u"C:\\drawings\\plan.dwg", u""});
  ASSERT_TRUE(io.open_output());
  EXPECT_EQ(io.write_output("RAS2", 4), 4);
  EXPECT_EQ(io.write_output("\0\1", 2), 2);
  EXPECT_EQ(io.write_output("x", 0), 0);
  io.close_output();

  EXPECT_EQ(contents(plot), std::string("RAS2\0\1", 6));
  EXPECT_FALSE(fs::exists(port));
  EXPECT_TRUE(io.get_document_info().document_name == u"C:\\drawings\\plan.dwg");
  EXPECT_TRUE(handler_->reports().empty());
}

TEST_F(PlotterIO, WithoutAPlotFileWritesToThePortAndTruncatesIt) {
  const fs::path port = folder_ / "port";
  std::ofstream(port) << "old contents";
  ZR_Plotter_IO io(handler_);
  ASSERT_TRUE(io.configure_output(definition(nullptr, ZR_String::from_utf8(port.string())).get()));
  ASSERT_TRUE(io.open_output());
  EXPECT_EQ(io.write_output("new", 3), 3);
  io.close_output();
  EXPECT_EQ(contents(port), "new");
}

TEST_F(PlotterIO, FailuresAreReportedNotThrown) {
  const fs::path unreachable = folder_ / "missing" / "page.prn";
  ZR_Plotter_IO nowhere(handler_);
  EXPECT_FALSE(nowhere.configure_output(definition(nullptr, u"").get()));
  EXPECT_FALSE(nowhere.open_output());
  EXPECT_EQ(nowhere.write_output("x", 1), 0);

  ZR_Plotter_IO unopened(handler_);
  EXPECT_TRUE(unopened.configure_output(definition(&unreachable, u"").get()));
  EXPECT_FALSE(unopened.open_output());
  EXPECT_EQ(unopened.write_output("x", 1), 0);

  ASSERT_EQ(handler_->reports().size(), 3u);
  EXPECT_EQ(handler_->reports()[0].message_number, corra::message::output_not_configured);
  EXPECT_EQ(handler_->reports()[1].message_number, corra::message::output_not_configured);
  EXPECT_EQ(handler_->reports()[2].message_number, corra::message::output_not_opened);
  EXPECT_TRUE(handler_->reports()[2].detail_text == ZR_String::from_utf8(unreachable.string()));
}

TEST_F(PlotterIO, ShortWriteIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ZR_Plotter_IO io(handler_);
  ASSERT_TRUE(io.configure_output(definition(nullptr, u"/dev/full").get()));
  ASSERT_TRUE(io.open_output());
  std::string block(1 << 16, 'x');  // larger than the stream's buffer
  EXPECT_LT(io.write_output(block.data(), static_cast<std::int32_t>(block.size())),
            static_cast<std::int32_t>(block.size()));
  io.close_output();
  ASSERT_FALSE(handler_->reports().empty());
  EXPECT_EQ(handler_->reports().front().message_number, corra::message::output_write_failed);
}

}  // namespace
