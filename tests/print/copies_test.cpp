#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/corra/zr_error.h"
#include "platform/release/host_text.h"
#include "tests/print/print_fixture.h"

namespace lindram::test {
namespace {

// A device plot's spool lies in the current folder: the tests run in the tree's drive C:.
class Copies : public Print_Fixture {
 protected:
  Copies() : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(tree_root());
  }
  ~Copies() override { std::filesystem::current_path(m_previous); }

  static void draw(RASTER_Driver& device) {
    mark_drawn(device);
    fill_rgb(device, 100, 100, 200, 300, 0x00FF00);
  }

  std::filesystem::path m_previous;
};

const std::string to_device =
    "media-size A4_Roll_Paper_Portrait\nres-color-mem 0\nport C:\\port.prn\n";

TEST_F(Copies, ADevicePlotSendsTheSpoolOnceMoreForEveryFurtherCopy) {
  plot(to_device + "copies 3\n", draw);
  const auto bytes = file_bytes(HT("port.prn"));
  ASSERT_EQ(bytes.size() % 3, 0u);
  const std::size_t one = bytes.size() / 3;
  for (int copy = 0; copy < 3; ++copy) {
    SCOPED_TRACE(copy);
    const std::span<const std::uint8_t> stream(bytes.data() + one * static_cast<std::size_t>(copy),
                                               one);
    const Pwg_Stream decoded = read_pwg(stream);
    ASSERT_TRUE(decoded.complete);
    ASSERT_EQ(decoded.pages.size(), 1u);
    const auto p = decoded.pages[0].pixel(150, 200);
    EXPECT_EQ(std::vector<std::uint8_t>(p.begin(), p.end()),
              (std::vector<std::uint8_t>{0, 255, 0}));
  }
  EXPECT_EQ(file_bytes(HT("tarvo.cpy")).size(), one) << "the spool holds the first copy";
  EXPECT_EQ(trace().calls.front(), "InitJob") << "the engine ran once";
}

TEST_F(Copies, APlotToANamedFilePrintsOnceWithoutSpool) {
  plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 0\ncopies 3\nplot-file C:\\out.pwg\n",
       draw);
  const Pwg_Stream decoded = read_pwg(file_bytes(HT("out.pwg")));
  EXPECT_TRUE(decoded.complete);
  EXPECT_EQ(decoded.pages.size(), 1u);
  EXPECT_FALSE(file_exists(HT("tarvo.cpy")));
}

TEST_F(Copies, ACancelDuringTheSecondCopySendsItsLastChunkAndStops) {
  // Printer data that the engine hands back in several blocks while the rows go out, so that
  // the first chunks and the last are not the whole copy.
  const auto busy = [](RASTER_Driver& device) {
    mark_drawn(device);
    fill_busy(device, 0, 0, 2000, 400);
  };
  plot(to_device, busy);
  const auto one_copy = file_bytes(HT("port.prn"));

  // Questions: one before the job, one per row (4125), then one per chunk of the replay.
  Cancel_At progress(1 + 4125 + 5);
  plot(to_device + "copies 3\n", busy, &progress);
  const auto bytes = file_bytes(HT("port.prn"));
  ASSERT_GT(bytes.size(), one_copy.size());
  ASSERT_LT(bytes.size(), 2 * one_copy.size()) << "no third copy, and not all of the second";
  EXPECT_TRUE(std::equal(one_copy.begin(), one_copy.end(), bytes.begin()));
  // What follows the first copy: its first chunks, then its last chunk.
  const std::span<const std::uint8_t> rest(bytes.data() + one_copy.size(),
                                           bytes.size() - one_copy.size());
  // Chunk 0 holds at least the stream's synchronisation word and page header (1800 bytes),
  // which the engine gives during InitPage.
  bool found = false;
  for (std::size_t head = 1800; head <= rest.size() && !found; ++head) {
    const std::size_t tail = rest.size() - head;
    found = std::equal(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(head),
                       one_copy.begin()) &&
            std::equal(rest.end() - static_cast<std::ptrdiff_t>(tail), rest.end(),
                       one_copy.end() - static_cast<std::ptrdiff_t>(tail));
  }
  EXPECT_TRUE(found) << rest.size() << " bytes after the first copy of " << one_copy.size();
}

// A page or job the engine could not end is not reported as printed, and no further copies of
// it are sent.
TEST_F(Copies, AnEngineThatCannotEndThePageOrJobFailsThePageWithoutCopies) {
  const struct {
    const char* fail;
    const host_char* detail;
  } cases[] = {{"TerminatePage=-15", HT("Spooler Error")},
               {"DestroyJob=-5", HT("Incorrect handle used.")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fail);
    setenv("TARVO_ENGINE_FAIL", c.fail, 1);
    try {
      plot(to_device + "copies 2\n", draw);
      ADD_FAILURE() << "no error";
    } catch (const ZR_Error& error) {
      EXPECT_EQ(error.message_number(), 104);
      EXPECT_EQ(error.function_text().view(), HT("RASTER_Driver::end_picture"));
      EXPECT_EQ(error.detail_text().view(), c.detail);
    }
    EXPECT_EQ(trace().calls.back(), "DestroyJob");
    EXPECT_EQ(file_bytes(HT("port.prn")).size(), file_bytes(HT("tarvo.cpy")).size())
        << "only the first copy went out";
  }
}

}  // namespace
}  // namespace lindram::test
