// `lindram plot` through the staged driver: every page is printed whole and alike, or the plot
// fails and says which page it stopped on.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "host/plot_command.h"
#include "platform/release/host_text.h"
#include "tests/host/png_writer.h"
#include "tests/print/plot_command_fixture.h"
#include "tests/support/page_image_fault.h"

namespace lindram::test {
namespace {

namespace page_imaging = lindram::device::page_imaging;

using WholePages = Plot_Command_Fixture;

std::string configured(const std::string& lines) {
  return "lindram-host-configuration 1\n" + lines + "res-color-mem 0\nplot-file C:\\out.pwg\n";
}

// A drawing of `pages` identical pages: lines near the bottom edge and high up on the sheet,
// where a page drawn one row off shows.
std::string identical_pages(int pages) {
  std::string drawing = "lindram drawing 1\n";
  for (int p = 0; p < pages; ++p) {
    drawing += "page\ncolour 255 0 0\nweight 1\nline 10 5 200 5\nline 10 250 200 250\n";
  }
  return drawing;
}

// Every page of a plot is made, drawn and sent as the first one is: a plot of three identical
// pages is the one-page plot three times over (the print engine writes a stream per page).
// Borderless roll sends one row fewer than its page image has, on every page alike.
TEST_F(WholePages, EveryPageOfAPlotPrintsAsTheFirst) {
  const struct {
    const char* media;
    unsigned rows_sent;
  } cases[] = {
      // One row fewer than the page's 3989.
      {"media-source P2\nmedia-size ANSI_B_Roll_Borderless_Landscape\n", 3989 - 1},
      {"media-source P0\nmedia-size A4_Roll_Paper_Portrait\n", 4125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.media);
    ASSERT_EQ(run(configured(c.media), identical_pages(1)), host::plot_printed) << errors.str();
    const std::vector<std::uint8_t> alone = file_bytes(HT("out.pwg"));
    const Pwg_Stream stream = read_pwg(alone);
    ASSERT_EQ(stream.pages.size(), 1u);
    EXPECT_EQ(stream.pages[0].header.cupsHeight, c.rows_sent);
    const auto inked = [&](unsigned y) {
      const auto row = std::span(stream.pages[0].pixels)
                           .subspan(std::size_t{y} * stream.pages[0].header.cupsBytesPerLine,
                                    stream.pages[0].header.cupsBytesPerLine);
      return std::any_of(row.begin(), row.end(), [](std::uint8_t b) { return b != 255; });
    };
    EXPECT_TRUE(inked(c.rows_sent - 1 - 71)) << "the line 5 mm above the bottom edge";

    ASSERT_EQ(run(configured(c.media), identical_pages(3)), host::plot_printed) << errors.str();
    std::vector<std::uint8_t> thrice;
    for (int p = 0; p < 3; ++p) thrice.insert(thrice.end(), alone.begin(), alone.end());
    EXPECT_TRUE(file_bytes(HT("out.pwg")) == thrice);
  }
}

// A paper size that the model class does not have on the media source is refused before
// anything is sent, rather than printed as the size the device knew before, cut to it; the plot
// file that was there keeps what it held.
TEST_F(WholePages, APaperSizeTheModelLacksIsRefused) {
  const struct {
    const char* media;
    const char* said;
  } cases[] = {
      {"model-class 0\nmedia-source P0\nmedia-size A0_Roll_Paper_Portrait\n",
       "detail: model class 0 has no media size \"A0_Roll_Paper_Portrait\" on media source "
       "\"P0\"\n"},
      {"model-class 1\nmedia-source P2\nmedia-size ARCH_E_Roll_Borderless_Portrait\n",
       "detail: model class 1 has no media size \"ARCH_E_Roll_Borderless_Portrait\" on media "
       "source \"P2\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.media);
    write("out.pwg", "the earlier plot");
    EXPECT_EQ(run(configured(c.media), identical_pages(2)), host::plot_failed);
    const std::string said = errors.str();
    EXPECT_NE(said.find("error 102: INTERNAL ERROR - Device initialization failure\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("page 1 failed while it was begun\n"), std::string::npos) << said;
    EXPECT_EQ(out.str().find("printed"), std::string::npos) << out.str();
    const std::vector<std::uint8_t> kept = file_bytes(HT("out.pwg"));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the earlier plot");
  }
  // The same size where the model class has it prints.
  EXPECT_EQ(run(configured("model-class 2\nmedia-source P0\nmedia-size A0_Roll_Paper_Portrait\n"),
                identical_pages(1)),
            host::plot_printed)
      << errors.str();
}

// A page whose rows cannot be read for want of memory fails the plot, which says so with the
// page; it is never left out with "printed" said.
TEST_F(WholePages, APageWhoseRowsCannotBeReadFailsThePlot) {
  {
    const page_imaging::ScopedFault no_reader(page_imaging::Fault::no_row_reader);
    EXPECT_EQ(run(configured("media-size A4_Roll_Paper_Portrait\n"), identical_pages(2)),
              host::plot_failed);
  }
  const std::string said = errors.str();
  EXPECT_NE(said.find("error 100: INTERNAL ERROR - Memory allocation\n"), std::string::npos)
      << said;
  EXPECT_NE(said.find("detail: read_context\n"), std::string::npos) << said;
  EXPECT_NE(said.find("the memory ran out while page 1 was encoded for the printer\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(out.str().find("printed"), std::string::npos) << out.str();
  EXPECT_FALSE(file_exists(HT("out.pwg")));
}

#if !LINDRAM_PAGE_IMAGE_KX80
// An 8-bit image whose band image cannot be made fails the plot with the memory named, rather
// than leaving the rest of the image out of a page said to be printed.
TEST_F(WholePages, AnImageThatCannotBeDrawnWholeFailsThePlot) {
  std::vector<std::uint8_t> grey(64 * 64);
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>(i * 7);
  write_file((tree_root() / "grey.png").string(), encode_png({.width = 64,
                                                              .height = 64,
                                                              .colour_type = PNG_COLOR_TYPE_GRAY,
                                                              .bit_depth = 8,
                                                              .samples = grey,
                                                              .palette = {},
                                                              .trns = {}}));
  const std::string drawing = "lindram drawing 1\npage\nimage grey.png 10 10 100 100\n";
  for (const char* entry : {"res-color-mem 0\n", "res-color-mem 1\n"}) {
    SCOPED_TRACE(entry);
    const std::string configuration = std::string("lindram-host-configuration 1\n") + entry +
                                      "media-size A4_Roll_Paper_Portrait\nplot-file C:\\out.pwg\n";
    ASSERT_EQ(run(configuration, drawing), host::plot_printed) << errors.str();
    std::filesystem::remove(tree_root() / "out.pwg");
    {
      // The page image is made; the image's band image is not.
      const page_imaging::ScopedFault restored(page_imaging::Fault::none);
      page_imaging::setFaultAfterImages(page_imaging::Fault::no_image, 1);
      EXPECT_EQ(run(configuration, drawing), host::plot_failed);
    }
    const std::string said = errors.str();
    EXPECT_NE(said.find("error 100: INTERNAL ERROR - Memory allocation\n"), std::string::npos)
        << said;
    EXPECT_NE(said.find("function: raster_plotter_draw_dci_ism_image\n"), std::string::npos)
        << said;
    EXPECT_NE(said.find("the memory ran out while page 1 was drawn\n"), std::string::npos) << said;
    EXPECT_EQ(out.str().find("printed"), std::string::npos) << out.str();
    EXPECT_FALSE(file_exists(HT("out.pwg")));
  }
}
#endif

}  // namespace
}  // namespace lindram::test
