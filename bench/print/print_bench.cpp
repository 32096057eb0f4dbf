// The print phase alone: end_picture of the staged driver's device, with the print engine, on an
// A0 page at 720 dpi in colour that the host's renderer has drawn: the 10,000-line and the
// 100,000-line reference drawings and the reference photograph as pixel rows. Before printing,
// the same page is read three more times to split the time: the rows through the row reader
// alone, with the band conversion, and with the conversion and the engine's PWG writer (as many
// encoding threads as the engine takes). Beside them, memcpy of the page's bytes as the floor.
//
//   print_bench                 every case three times, each in a fresh process; a table of
//                               medians
//   print_bench CASE            one case: the seconds of each pass, wall and processor
//
// The processors are those the program may run on: run it under taskset.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "bench/peak_memory.h"
#include "device/band_row.h"
#include "device/page_image.h"
#include "device/raster.h"
#include "host/drawing_file.h"
#include "host/plot_page.h"
#include "host/png_image.h"
#include "host/renderer_front_end.h"
#include "platform/engine/pwg_page_writer.h"
#include "platform/morvane/zr_progress.h"
#include "platform/release/host_text.h"
#include "test_paths.h"
#include "tests/device/staged/staged_device.h"

namespace {

namespace fs = std::filesystem;
using bench::read_text;
using lindram::host::Png_Image;

constexpr const char* folder_variable = "PRINT_BENCH_FOLDER";

fs::path folder() { return bench::reference_folder(folder_variable); }

using bench::measure;
using bench::Seconds;

// A device of the staged driver with the print engine, on A0 portrait roll paper at 720 dpi in
// colour, printing to a file; its page begun.
struct A0_Page {
  A0_Page() {
    for (const char* name : {"T_KZPW31.DLL", "T_KZR2N0.DLL", "T_KVLQ06.DLL", "T_KXB5JN.DLL"}) {
      const std::string to = std::string("host\\drv\\") + name;
      staged.tree().put(fs::path(LINDRAM_ENGINE_DIR) / name, host_string(to.begin(), to.end()));
    }
    // The capability file's RGB entry at 720 dpi, which prints in colour, as bench/plot_bench.py
    // configures its plots.
    staged.configure(
        "model-class 3\n" + lindram::test::media_lines("P0", "A0_Roll_Paper_Portrait") +
        lindram::test::res_color_mem_line(lindram::test::rgb_720) +
        lindram::test::long_item("RASTER_RGB_Back_Color", 0x00FFFFFF) + "plot-file C:\\page.pwg\n");
    staged.session().set_progress(&progress);
    device = &staged.open();
    staged.begin_page();
  }
  lindram::test::StagedDevice staged;
  ZR_Progress progress;
  RASTER_Driver* device = nullptr;
};

void draw_lines(RASTER_Driver& device, A0_Page& page, const std::string& drawing_file) {
  const auto drawing = lindram::host::parse_drawing(
      read_text(folder() / drawing_file), drawing_file,
      [](const std::string&, const lindram::host::Png_Limits&) -> std::shared_ptr<const Png_Image> {
        return nullptr;
      });
  lindram::host::Renderer_Front_End front_end(
      device, device.m_dpi, lindram::host::plot_page(page.staged.session().definition()));
  front_end.draw_page(drawing.pages[0]);
}

void draw_photo(RASTER_Driver& device, A0_Page& page) {
  lindram::host::Placed_Image placed;
  placed.image = std::make_shared<const Png_Image>(
      lindram::host::read_png_file((folder() / "photo.png").string()));
  placed.as_rows = true;
  lindram::host::Renderer_Front_End front_end(
      device, device.m_dpi, lindram::host::plot_page(page.staged.session().definition()));
  placed.width_mm = (device.m_raster_width + 1) * 25.4 / device.m_dpi;
  placed.height_mm = (device.m_raster_height + 1) * 25.4 / device.m_dpi;
  lindram::host::Item item{placed, nullptr, 1};
  front_end.draw_item(item);
}

// Every row of the page through the row reader and, as asked, the band conversion and the PWG
// writer, two rows a band as end_picture sends them.
void read_page(RASTER_Driver& device, bool convert, bool encode) {
  namespace page_image = lindram::device::page;
  lindram::device::Page_Rows reader;
  if (reader.open(*page_image::image(device.page())) != lindram::device::Page_Rows::Opened::yes) {
    throw std::runtime_error("no row reader");
  }
  const int width = std::min(device.m_raster_width, reader.width());
  std::vector<uint8_t> band(static_cast<std::size_t>(width) * 8);
  engine::Pwg_Page_Format format;
  format.width = width;
  format.height = device.m_raster_height;
  format.resolution_x = format.resolution_y = 720;
  std::unique_ptr<engine::Pwg_Page_Writer> writer;
  if (encode) writer = std::make_unique<engine::Pwg_Page_Writer>(format);
  std::size_t bytes = 0;
  const auto sink = [&bytes](std::span<const std::uint8_t> data) { bytes += data.size(); };
  const lindram::device::Band_Palette palette{};
  for (int r = 0; r < device.m_raster_height; ++r) {
    uint8_t* row = band.data() + static_cast<std::size_t>(r % 2 * width) * 4;
    if (!convert) {
      if (reader.rows_left() < 1 || reader.next() == nullptr) break;
      continue;
    }
    if (!lindram::device::raster_get_band_row(reader, 24, false, r, width, row, palette)) break;
    if (writer && r % 2 == 1) {
      writer->add_band(band.data(), static_cast<std::size_t>(width) * 4, width, 2);
      if (writer->ready() >= (1u << 20)) writer->collect(sink);
    }
  }
  if (writer) {
    writer->finish();
    writer->collect(sink);
  }
  reader.close();
}

// memcpy of as many bytes as the page's rows hold, 64 MiB at a time.
double memcpy_seconds(std::size_t page_bytes) {
  const std::size_t chunk = std::size_t{64} << 20;
  std::vector<uint8_t> from(chunk, 1);
  std::vector<uint8_t> to(chunk, 0);
  return measure([&] {
           for (std::size_t done = 0; done < page_bytes; done += chunk) {
             std::memcpy(to.data(), from.data(), std::min(chunk, page_bytes - done));
             from[done / chunk % chunk] ^= to[done / chunk % chunk];
           }
         })
      .wall;
}

int run_case(const std::string& name) {
  A0_Page page;
  RASTER_Driver& device = *page.device;
  if (name == "photo") {
    draw_photo(device, page);
  } else {
    draw_lines(device, page, name + ".drw");
  }
  const Seconds read = measure([&] { read_page(device, false, false); });
  const Seconds convert = measure([&] { read_page(device, true, false); });
  const Seconds encode = measure([&] { read_page(device, true, true); });
  const std::size_t page_bytes = static_cast<std::size_t>(device.m_raster_width) *
                                 static_cast<std::size_t>(device.m_raster_height) * 4;
  const Seconds print = measure([&] { device.end_picture(); });
  std::printf("%.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f\n", print.wall, print.cpu, read.wall,
              read.cpu, convert.wall, convert.cpu, encode.wall, encode.cpu,
              memcpy_seconds(page_bytes));
  return 0;
}

int run_all() {
  const fs::path dir = fs::temp_directory_path() / ("print_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv(folder_variable, dir.c_str(), 1);
  const char* chosen = std::getenv("LINDRAM_REFERENCE_DRAWINGS");
  const std::string script = chosen != nullptr ? chosen : LINDRAM_REFERENCE_DRAWINGS;
  for (const auto& [count, name] : {std::pair{"10000", "lines10k"}, {"100000", "lines100k"}}) {
    const std::string make = "python3 '" + script + "' lines '" +
                             (dir / (std::string(name) + ".drw")).string() + "' " + count +
                             " --format drawing";
    if (std::system(make.c_str()) != 0) return 1;
  }
  const std::string make_photo =
      "python3 '" + script + "' image '" + (dir / "photo.png").string() + "' --format png";
  if (std::system(make_photo.c_str()) != 0) return 1;

  constexpr int runs = 3;
  std::printf("medians of %d runs, seconds wall / processor\n", runs);
  std::printf("%-10s %15s %15s %15s %15s %8s %9s %9s\n", "page", "print phase", "read rows",
              "+ conversion", "+ PWG writer", "memcpy", "reader %", "writer %");
  for (const char* name : {"lines10k", "lines100k", "photo"}) {
    std::vector<std::vector<double>> figures(9);
    for (int run = 0; run < runs; ++run) {
      std::istringstream result(bench::run_self(name));
      for (auto& figure : figures) {
        double value = 0;
        result >> value;
        figure.push_back(value);
      }
    }
    std::vector<double> median;
    for (auto& figure : figures) {
      std::sort(figure.begin(), figure.end());
      median.push_back(figure[runs / 2]);
    }
    // Shares of the print phase's processor time: the reader's, and the writer's beyond the
    // reading and conversion before it.
    std::printf(
        "%-10s %6.3f / %6.3f %6.3f / %6.3f %6.3f / %6.3f %6.3f / %6.3f %8.3f %8.0f%% %8.0f%%\n",
        name, median[0], median[1], median[2], median[3], median[4], median[5], median[6],
        median[7], median[8], 100 * median[3] / median[1],
        100 * (median[7] - median[5]) / median[1]);
  }
  fs::remove_all(dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 2) return run_case(argv[1]);
    return run_all();
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
