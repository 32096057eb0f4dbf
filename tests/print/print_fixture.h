// Pages plotted through the staged driver and the print engine, as the host plots them, with
// the engine's trace and the printer data to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/raster.h"
#include "host/driver_library.h"
#include "platform/morvane/zr_progress.h"
#include "platform/release/host_text.h"
#include "tests/definition/staged_tree.h"
#include "tests/support/pwg_reader.h"

namespace lindram::test {

// What the engine's trace told of one page.
struct Engine_Trace {
  std::vector<std::string> calls;             // entry points in call order
  std::map<std::string, int> results;         // last result of each entry point
  std::map<std::string, std::string> fields;  // "<record>.<field>" -> value, last seen
  struct Band {
    int top, bottom, rows;
  };
  std::vector<Band> bands;

  const std::string& field(const std::string& record_field) const;
};

// Answers "cancelled" from the n-th question on (0: never).
class Cancel_At : public ZR_Progress {
 public:
  explicit Cancel_At(int nth) : m_nth(nth) {}
  std::int32_t report_status(std::int32_t status) override;
  int asked() const { return m_asked; }

 private:
  int m_nth;
  int m_asked = 0;
};

using Draw = std::function<void(RASTER_Driver& device)>;

// Marks the page as drawn, as every drawing callback does.
void mark_drawn(RASTER_Driver& device);
// Writes one colour into the rectangle [x0, x1) x [y0, y1) of an RGB page: R in the low byte.
void fill_rgb(RASTER_Driver& device, int x0, int y0, int x1, int y1, std::uint32_t rgb);
// Fills the rectangle of an RGB page with colours that differ from pixel to pixel and from row to
// row, so that its printer data is about as large as its pixels (3 bytes each): the engine hands
// back a page's data in blocks of 1 MiB.
void fill_busy(RASTER_Driver& device, int x0, int y0, int x1, int y1);
// Writes a palette index into the rectangle of an indexed page.
void fill_index(RASTER_Driver& device, int x0, int y0, int x1, int y1, std::uint8_t index);

class Print_Fixture : public ::testing::Test {
 protected:
  Print_Fixture();
  ~Print_Fixture() override;

  // Plots one page with the saved configuration's lines (header added). Host errors pass.
  void plot(const std::string& configuration, const Draw& draw, ZR_Progress* progress = nullptr);
  // The bytes of a file on drive C:.
  std::vector<std::uint8_t> file_bytes(const host_string& relative) const;
  bool file_exists(const host_string& relative) const;
  std::filesystem::path tree_root() const;
  Engine_Trace trace() const;

  StagedTree tree;
  std::unique_ptr<host::Driver_Library> library;
  // Filled by plot when the drawing runs: what the device knew of its page.
  std::int32_t raster_width = 0;
  std::int32_t raster_height = 0;
  std::int32_t band_width = 0;
};

}  // namespace lindram::test
