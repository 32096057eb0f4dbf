/*
 * Plots single pages through the print fixture and checks what the engine was asked to do and what
 * reached the plot file: the colours of each res-color-mem entry, the two-row bands, cancels at
 * given questions, engine and page image failures reported as ZR_Error, an output that will not
 * open, and a channel that writes short. Several failure tests end by plotting a normal page,
 * showing that nothing from the failed one lingers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/corra/zr_error.h"
#include "platform/morvane/zr_plotter_io.h"
#include "platform/release/host_text.h"
#include "tests/print/print_fixture.h"
#include "tests/support/page_image_fault.h"

namespace page_imaging = lindram::device::page_imaging;
namespace page_image = lindram::device::page;

namespace lindram::test {
namespace {

// Every test here prints an A4 portrait roll page to C:\out.pwg; each test appends its colour
// entry.
const std::string a4_to_file = "media-size A4_Roll_Paper_Portrait\nplot-file C:\\out.pwg\n";

// Copies a pixel's channel bytes into a vector so whole pixels can be compared with EXPECT_EQ.
std::vector<std::uint8_t> pixel_of(const Pwg_Page& page, unsigned x, unsigned y) {
  const auto p = page.pixel(x, y);
  return {p.begin(), p.end()};
}

class PrintJob : public Print_Fixture {};

TEST_F(PrintJob, EachColourModePrintsThePageAsDrawn) {
  struct Case {
    int entry;
    int colour_space;
    // What the drawing stored at (5, 5) and the bytes that must arrive for it.
    std::function<std::vector<std::uint8_t>(RASTER_Driver&)> draw;
  };
  // Entries 0 and 1 give sRGB pages, 2 and 3 one-byte sW pages; each case draws a 10 x 10 block at
  // the origin and returns the bytes expected at (5, 5).
  const Case cases[] = {
      {0, CUPS_CSPACE_SRGB,
       [](RASTER_Driver& d) {
         // R sits in the low byte, so 0x3020FF arrives as R = FF, G = 20, B = 30.
         fill_rgb(d, 0, 0, 10, 10, 0x3020FF);
         fill_rgb(d, 10, 0, 20, 10, 0xFFFFFF);  // stored white is printed black
         return std::vector<std::uint8_t>{0xFF, 0x20, 0x30};
       }},
      {1, CUPS_CSPACE_SRGB,
       [](RASTER_Driver& d) {
         fill_index(d, 0, 0, 10, 10, 3);
         // An indexed page prints its palette colour, read from the entry's ARGB value with R in
         // bits 16 to 23.
         const std::uint32_t argb = d.m_palette.get_entry(3);
         return std::vector<std::uint8_t>{std::uint8_t(argb >> 16), std::uint8_t(argb >> 8),
                                          std::uint8_t(argb)};
       }},
      {2, CUPS_CSPACE_SW,
       [](RASTER_Driver& d) {
         fill_index(d, 0, 0, 10, 10, 3);
         const std::uint32_t argb = d.m_palette.get_entry(3);
         const int r = std::uint8_t(argb >> 16), g = std::uint8_t(argb >> 8),
                   b = std::uint8_t(argb);
         // Grey from the same palette colour, weighted 30, 59 and 11 out of 100 and truncated:
         // pure red 255 would give 76.
         return std::vector<std::uint8_t>{std::uint8_t((30 * r + 59 * g + 11 * b) / 100)};
       }},
      {3, CUPS_CSPACE_SW,
       [](RASTER_Driver& d) {
         // On a one-bit page a set bit prints black, the byte 0.
         for (int y = 0; y < 10; ++y)
           for (int x = 0; x < 10; ++x) page_image::context(d.page())->put1(x, y, 1);
         return std::vector<std::uint8_t>{0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "res-color-mem " << c.entry);
    std::vector<std::uint8_t> drawn;
    // Each plot rewrites out.pwg, so the file read below belongs to this case.
    plot(a4_to_file + "res-color-mem " + std::to_string(c.entry) + "\n", [&](RASTER_Driver& d) {
      mark_drawn(d);
      drawn = c.draw(d);
    });
    const Pwg_Stream stream = read_pwg(file_bytes(HT("out.pwg")));
    ASSERT_TRUE(stream.complete);
    ASSERT_EQ(stream.pages.size(), 1u);
    const Pwg_Page& page = stream.pages[0];
    EXPECT_EQ(page.header.cupsColorSpace, c.colour_space);
    // Every mode gives the same 2892 x 4125 page at 360 dpi.
    EXPECT_EQ(page.header.cupsWidth, 2892u);
    EXPECT_EQ(page.header.cupsHeight, 4125u);
    EXPECT_EQ(page.header.HWResolution[0], 360u);
    EXPECT_EQ(pixel_of(page, 5, 5), drawn);
    // sRGB pixels have 3 bytes and sW pixels 1; untouched pixels, down to the last corner, must
    // come out white.
    const std::vector<std::uint8_t> white(c.colour_space == CUPS_CSPACE_SRGB ? 3 : 1, 255);
    EXPECT_EQ(pixel_of(page, 500, 4000), white) << "a cleared pixel";
    EXPECT_EQ(pixel_of(page, 2891, 4124), white);
    // Only entry 0 drew the stored-white block, which prints black.
    if (c.entry == 0) {
      EXPECT_EQ(pixel_of(page, 15, 5), (std::vector<std::uint8_t>{0, 0, 0}));
    }
  }
}

TEST_F(PrintJob, BandsCoverThePageTwoRowsAtATime) {
  struct Case {
    const char* configuration;
    int rows_sent;
  };
  const Case cases[] = {
      {"media-size A4_Roll_Paper_Portrait\n", 4125},   // odd: a last one-row band
      {"media-size A4_Roll_Paper_Landscape\n", 2892},  // even
      // Borderless roll sends one row fewer than the page has.
      {"media-source P2\nmedia-size ANSI_B_Roll_Borderless_Landscape\n", 3988 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configuration);
    plot(std::string(c.configuration) + "res-color-mem 3\nplot-file C:\\out.pwg\n", mark_drawn);
    const Engine_Trace t = trace();
    // (rows + 1) / 2 rounds up: 4125 rows give 2063 bands, 2892 give 1446.
    ASSERT_EQ(t.bands.size(), static_cast<std::size_t>((c.rows_sent + 1) / 2));
    int next = 0;
    // Bands must follow each other without gap or overlap, each as tall as its row count.
    for (const auto& band : t.bands) {
      EXPECT_EQ(band.top, next);
      EXPECT_EQ(band.bottom - band.top, band.rows);
      next = band.bottom;
    }
    EXPECT_EQ(next, c.rows_sent);
    EXPECT_EQ(t.bands.back().rows, c.rows_sent % 2 == 1 ? 1 : 2);
    // After the last band the page ends with TerminatePage and the job with DestroyJob.
    EXPECT_EQ(t.calls.back(), "DestroyJob");
    EXPECT_EQ(t.calls[t.calls.size() - 2], "TerminatePage");
  }
}

TEST_F(PrintJob, APageNothingDrewOnRunsTheJobAndSendsNothing) {
  plot(a4_to_file + "res-color-mem 0\n", nullptr);
  // The plot file is still made, only empty, while the engine runs the whole job.
  EXPECT_TRUE(file_bytes(HT("out.pwg")).empty());
  const Engine_Trace t = trace();
  ASSERT_FALSE(t.calls.empty());
  EXPECT_EQ(t.calls.front(), "InitJob");
  EXPECT_EQ(t.calls.back(), "DestroyJob");
}

TEST_F(PrintJob, ACancelBeforeThePageSendsNothing) {
  // Cancelling at the first question, before the job starts, makes no file and calls the engine
  // not at all.
  Cancel_At progress(1);
  plot(a4_to_file + "res-color-mem 3\n", mark_drawn, &progress);
  EXPECT_FALSE(file_exists(HT("out.pwg")));
  EXPECT_TRUE(trace().calls.empty());
}

TEST_F(PrintJob, ACancelBeforeTheFirstRowStillEndsThePageAndJob) {
  Cancel_At progress(2);  // the first question is before the job, the second at row 0
  plot(a4_to_file + "res-color-mem 3\n", mark_drawn, &progress);
  const Engine_Trace t = trace();
  EXPECT_EQ(t.calls,
            (std::vector<std::string>{"InitJob", "InitPage", "TerminatePage", "DestroyJob"}));
  // Although no row was sent, the page arrives, blank: its first pixel reads 255 in the one-byte
  // mode of entry 3.
  const Pwg_Stream stream = read_pwg(file_bytes(HT("out.pwg")));
  ASSERT_EQ(stream.pages.size(), 1u) << "what TerminatePage and DestroyJob give goes out";
  EXPECT_EQ(pixel_of(stream.pages[0], 0, 0), std::vector<std::uint8_t>{255});
}

TEST_F(PrintJob, EngineFailuresAreReportedWithTheirTexts) {
  struct Case {
    const char* fail;
    const host_char* detail;
    std::vector<std::string> calls;
  };
  // A failure is written NAME=VALUE, with #n picking the n-th call; the engine is called no more
  // after it, so the trace ends at the failing call.
  const Case cases[] = {
      {"InitJob=-15", HT("Spooler Error"), {"InitJob"}},
      {"InitPage=-3", HT("Other Error"), {"InitJob", "InitPage"}},
      {"BandOut#2=-5", HT("Incorrect handle used."), {"InitJob", "InitPage", "BandOut", "BandOut"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fail);
    setenv("TARVO_ENGINE_FAIL", c.fail, 1);
    try {
      plot(a4_to_file + "res-color-mem 3\n", mark_drawn);
      ADD_FAILURE() << "no error";
    } catch (const ZR_Error& error) {
      // Whichever engine call fails, the error is 104 from end_picture with that result's text as
      // detail.
      EXPECT_EQ(error.message_number(), 104);
      EXPECT_EQ(error.function_text().view(), HT("RASTER_Driver::end_picture"));
      EXPECT_EQ(error.detail_text().view(), c.detail);
    }
    EXPECT_EQ(trace().calls, c.calls) << "no TerminatePage or DestroyJob after a failure";
  }
  // The failed pages left nothing behind that spoils the next one.
  unsetenv("TARVO_ENGINE_FAIL");
  plot(a4_to_file + "res-color-mem 3\n", mark_drawn);
  EXPECT_EQ(read_pwg(file_bytes(HT("out.pwg"))).pages.size(), 1u);
}

// A page whose rows cannot be read fails with the memory named: it is never dropped unsaid.
TEST_F(PrintJob, APageWithoutItsRowsFailsBeforeTheEngine) {
  struct Case {
    page_imaging::Fault fault;
    const host_char* detail;
  };
  const Case cases[] = {
    {page_imaging::Fault::no_row_reader, HT("read_context")},
#if !LINDRAM_PAGE_IMAGE_KX80
    // The imaging library gives the row buffer; in host 8 it is the device's own memory.
    {page_imaging::Fault::no_storage, HT("row_buffer")},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    try {
      plot(a4_to_file + "res-color-mem 0\n", [&](RASTER_Driver& d) {
        mark_drawn(d);
        page_imaging::setFault(c.fault);  // after the page raster was made
      });
      ADD_FAILURE() << "no error";
    } catch (const ZR_Error& error) {
      // A missing row reader or row buffer is a memory error, 100, whose detail names what was
      // lacking, raised before any engine call.
      EXPECT_EQ(error.message_number(), 100);
      EXPECT_EQ(error.function_text().view(), HT("RASTER_Driver::end_picture"));
      EXPECT_EQ(error.detail_text().view(), c.detail);
    }
    // The fault is cleared before the next case and the final plot, which would fail too if it
    // stayed set.
    page_imaging::setFault(page_imaging::Fault::none);
    EXPECT_TRUE(trace().calls.empty());
    EXPECT_TRUE(file_exists(HT("out.pwg"))) << "the output was opened and closed";
    EXPECT_TRUE(file_bytes(HT("out.pwg")).empty());
  }
  plot(a4_to_file + "res-color-mem 0\n", mark_drawn);
  EXPECT_EQ(read_pwg(file_bytes(HT("out.pwg"))).pages.size(), 1u) << "the next page prints";
}

TEST_F(PrintJob, APageThatRanOutOfStorageWhileDrawnIsReportedNotDropped) {
  try {
    plot(a4_to_file + "res-color-mem 0\n", [&](RASTER_Driver& d) {
      mark_drawn(d);
      page_imaging::setFault(page_imaging::Fault::no_storage);
      // Writing a pixel while storage is refused makes a tile without storage, leaving the page
      // image invalid for end_picture to report.
      page_image::context(d.page())->put32(10, 10, 0x00112233u);  // a fresh tile with no storage
      // The fault is cleared inside the callback, so only that one tile lacks storage; the failure
      // still shows when the page is sent.
      page_imaging::setFault(page_imaging::Fault::none);
    });
    ADD_FAILURE() << "no error";
  } catch (const ZR_Error& error) {
    EXPECT_EQ(error.message_number(), 104);
    EXPECT_EQ(error.detail_text().view(), HT("Image Engine: Image is invalid"));
  }
  page_imaging::setFault(page_imaging::Fault::none);
  // The page fails before the engine is called, so the trace is empty.
  EXPECT_TRUE(trace().calls.empty());
  EXPECT_TRUE(file_bytes(HT("out.pwg")).empty()) << "nothing sent";
  plot(a4_to_file + "res-color-mem 0\n", mark_drawn);
  EXPECT_EQ(read_pwg(file_bytes(HT("out.pwg"))).pages.size(), 1u) << "the next page prints";
}

TEST_F(PrintJob, AnOutputThatDoesNotOpenStopsThePageBeforeTheEngine) {
  try {
    // The plot file's folder does not exist, so opening the output fails with 113 before the
    // engine is called.
    plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 3\nplot-file C:\\missing\\out.pwg\n",
         mark_drawn);
    ADD_FAILURE() << "no error";
  } catch (const ZR_Error& error) {
    EXPECT_EQ(error.message_number(), 113) << "Error opening output stream.";
    EXPECT_EQ(error.detail_text().view(), HT("m_plotter_io"));
  }
  EXPECT_TRUE(trace().calls.empty());
}

// An output channel whose third write comes up short.
class Short_Writing_Channel : public ZR_Plotter_IO {
 public:
  // Holds a reference to the test's string, which must outlive the channel.
  explicit Short_Writing_Channel(std::string& received)
      : ZR_Plotter_IO(nullptr), m_received(received) {}
  bool open_output() override { return true; }
  void close_output() override {}
  std::int32_t write_output(const void* data, std::int32_t length) override {
    // The third write takes only half its bytes, so a 1 MiB block gives 524288; every other write
    // takes all.
    const std::int32_t taken = ++m_writes == 3 ? length / 2 : length;
    m_received.append(static_cast<const char*>(data), static_cast<std::size_t>(taken));
    return taken;
  }

 private:
  std::string& m_received;
  int m_writes = 0;
};

TEST_F(PrintJob, AShortWriteIsReportedOnceAndTheRestOfThePageIsDropped) {
  Cancel_At progress(0);
  std::string received;
  plot(
      a4_to_file + "res-color-mem 0\n",
      [&](RASTER_Driver& d) {
        mark_drawn(d);
        // Header, two blocks of rows (the second short), then more blocks that are dropped.
        fill_busy(d, 0, 0, 2000, 600);
        // The short-writing channel is put in as the device's output after drawing, so the page's
        // data goes through it when sent.
        d.m_plotter_io = new Short_Writing_Channel(received);
      },
      &progress);
  // A single write_failed status shows the short write was reported once, with no report for the
  // blocks dropped after it.
  EXPECT_EQ(progress.reported(), std::vector<std::int32_t>{ZR_Progress::write_failed});
  EXPECT_EQ(trace().calls.back(), "DestroyJob") << "the page still ends";
  // The data stops short of the page's end, so the reader does not find the stream complete.
  EXPECT_FALSE(
      read_pwg({reinterpret_cast<const std::uint8_t*>(received.data()), received.size()}).complete);
}

}  // namespace
}  // namespace lindram::test
