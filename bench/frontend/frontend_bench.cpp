// Benchmarks of the stand-in host's renderer drawing through the staged driver's device on an
// A0 page at 720 dpi: the reference line drawing in the RGB and the indexed colour system, and
// the page covered by the reference photograph as an 8-bit DCI image (bands from the host's image
// source) and as pixel rows through action 97, also with a colour substitution row on.
//
//   frontend_bench                 runs every case three times, each in a fresh process, and
//                                  prints a table
//   frontend_bench CASE            runs one case: wall and processor seconds, peak and
//                                  starting resident bytes
//
// The reference files are written by the benchmarks' reference_drawings.py (or the generator
// LINDRAM_REFERENCE_DRAWINGS names) into a temporary folder.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/peak_memory.h"
#include "device/raster.h"
#include "host/drawing_file.h"
#include "host/host_image_source.h"
#include "host/plot_page.h"
#include "host/png_image.h"
#include "host/renderer_front_end.h"
#include "platform/corra/zr_contour_set_data.h"
#include "platform/corra/zr_renderer_actions.h"
#include "platform/corra/zr_shared_image.h"
#include "platform/morvane/zr_progress.h"
#include "platform/release/host_text.h"
#include "tests/device/staged/staged_device.h"

namespace {

namespace fs = std::filesystem;
using bench::read_text;
using lindram::host::Png_Image;

constexpr const char* folder_variable = "FRONTEND_BENCH_FOLDER";

fs::path folder() { return bench::reference_folder(folder_variable); }

// A device of the staged driver on A0 portrait roll paper at 720 dpi, its page begun.
struct A0_Page {
  explicit A0_Page(int color_system) {
    const int entry = staged.add_res_color_mem(720, 720, 24, color_system);
    staged.configure("model-class 3\n" +
                     lindram::test::media_lines("P0", "A0_Roll_Paper_Portrait") +
                     lindram::test::res_color_mem_line(entry) +
                     lindram::test::long_item("RASTER_RGB_Back_Color", 0x00FFFFFF));
    staged.session().set_progress(&progress);
    device = &staged.open();
    staged.begin_page();
  }
  lindram::test::StagedDevice staged;
  ZR_Progress progress;
  RASTER_Driver* device = nullptr;
};

// The processor time of the work, kept for the table: on a busy machine it tells more than the
// wall time, which the case's result gives.
double cpu_seconds = 0;

double seconds_of(const std::function<void()>& work) {
  const bench::Seconds taken = bench::measure(work);
  cpu_seconds = taken.cpu;
  return taken.wall;
}
double lines(int color_system) {
  const std::string text = read_text(folder() / "lines.drw");
  const auto drawing = lindram::host::parse_drawing(
      text, "lines.drw",
      [](const std::string&, const lindram::host::Png_Limits&) -> std::shared_ptr<const Png_Image> {
        return nullptr;
      });
  A0_Page page(color_system);
  lindram::host::Renderer_Front_End front_end(
      *page.device, page.device->m_dpi,
      lindram::host::plot_page(page.staged.session().definition()));
  return seconds_of([&] { front_end.draw_page(drawing.pages[0]); });
}

std::shared_ptr<const Png_Image> photo() {
  return std::make_shared<const Png_Image>(
      lindram::host::read_png_file((folder() / "photo.png").string()));
}

double photo_as_dci() {
  const auto image = photo();
  A0_Page page(1);
  RASTER_Driver& device = *page.device;
  const int32_t w = device.m_raster_width;
  const int32_t h = device.m_raster_height;
  double map[9];
  lindram::host::Host_Image_Source::placement_map(0, h + 1, w + 1, 0, image->width, image->height,
                                                  map);
  lindram::host::Host_Image_Source source(image, 0, 0, w, h, map);
  ZR_Image_Data data;
  data.source = &source.record();
  data.height = h + 1;
  data.width = w + 1;
  data.bits_per_pixel = 8;
  const ZR_Shared_Image shared(&data);
  const ZR_Rendition rendition;
  const ZR_DCI_Point corner{0, h, 0};
  const auto action = device.enabled_action<ZR_DCI_Image_Int_Action>(zr_action::dci_image_int);
  return seconds_of([&] { action(&device, &rendition, &corner, &shared); });
}

double photo_as_rows(bool substitution) {
  lindram::host::Placed_Image placed;
  placed.image = photo();
  placed.as_rows = true;
  A0_Page page(1);
  RASTER_Driver& device = *page.device;
  if (substitution) {
    device.m_change_color = 1;
    device.m_convert_color = {1, 0, 0};
    device.m_compare_rgb[0] = {0x80, 0x80, 0x80};
    device.m_swap_rgb[0] = {0, 0, 0};
  }
  lindram::host::Renderer_Front_End front_end(
      device, device.m_dpi, lindram::host::plot_page(page.staged.session().definition()));
  placed.width_mm = (device.m_raster_width + 1) * 25.4 / device.m_dpi;
  placed.height_mm = (device.m_raster_height + 1) * 25.4 / device.m_dpi;
  lindram::host::Item item{placed, nullptr, 1};
  return seconds_of([&] { front_end.draw_item(item); });
}

// A full A4 page (210 x 297 mm) filled under a clip of 1,000 contours, 25 x 40 squares of 5 mm:
// through the front end (the text of a drawing), or as the device's strip of two triangles,
// which it hands to the host's clipped fill.
std::string clip_1000_text() {
  std::ostringstream text;
  text << "lindram drawing 1\npage\nclip";
  for (int row = 0; row < 40; ++row) {
    for (int column = 0; column < 25; ++column) {
      const double x = 2 + column * 8.3;
      const double y = 2 + row * 7.3;
      text << (row + column > 0 ? " /" : "") << ' ' << x << ' ' << y << ' ' << x + 5 << ' ' << y
           << ' ' << x + 5 << ' ' << y + 5 << ' ' << x << ' ' << y + 5;
    }
  }
  text << "\nfill 0 0 210 0 210 297 0 297\n";
  return text.str();
}

double clipped_fill(bool through_front_end) {
  const auto drawing = lindram::host::parse_drawing(
      clip_1000_text(), "clip.drw",
      [](const std::string&, const lindram::host::Png_Limits&) -> std::shared_ptr<const Png_Image> {
        return nullptr;
      });
  A0_Page page(1);
  lindram::host::Renderer_Front_End front_end(
      *page.device, page.device->m_dpi,
      lindram::host::plot_page(page.staged.session().definition()));
  if (through_front_end) return seconds_of([&] { front_end.draw_page(drawing.pages[0]); });
  ZR_Smart_Pointer<ZR_Contour_Set_Data> clip(new ZR_Contour_Set_Data);
  for (const auto& contour : drawing.pages[0].items[0].clip->contours) {
    std::vector<ZR_DCI_Float_Point> points;
    for (const auto& p : contour) {
      const auto at = front_end.renderer_point(p);
      points.push_back({static_cast<float>(at.x), static_cast<float>(at.y), 0.0F});
    }
    clip->add_contour(points);
  }
  ZR_Rendition rendition;
  rendition.set_contour_set(clip);
  const auto right = static_cast<int32_t>(front_end.device_units(210));
  const auto top = static_cast<int32_t>(front_end.device_units(297));
  const std::vector<ZR_DCI_Point> strip{{0, 1, 0}, {right, 1, 0}, {0, top, 0}, {right, top, 0}};
  const auto polytriangle =
      page.device->enabled_action<ZR_DCI_Polytriangle_Action>(zr_action::polytriangle);
  return seconds_of([&] { polytriangle(page.device, &rendition, 4, strip.data()); });
}

const std::map<std::string, std::function<double()>>& cases() {
  static const std::map<std::string, std::function<double()>> all{
      {"lines_rgb", [] { return lines(1); }},
      {"lines_indexed", [] { return lines(0); }},
      {"photo_dci8", photo_as_dci},
      {"photo_rows97", [] { return photo_as_rows(false); }},
      {"photo_rows97_substitution", [] { return photo_as_rows(true); }},
      {"clip1000_fill_a4", [] { return clipped_fill(true); }},
      {"clip1000_polytriangle_a4", [] { return clipped_fill(false); }},
  };
  return all;
}

int run_all() {
  const fs::path dir = fs::temp_directory_path() / ("frontend_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv(folder_variable, dir.c_str(), 1);
  const char* chosen = std::getenv("LINDRAM_REFERENCE_DRAWINGS");
  const std::string script = chosen != nullptr ? chosen : LINDRAM_REFERENCE_DRAWINGS;
  const std::string make_lines = "python3 '" + script + "' lines '" + (dir / "lines.drw").string() +
                                 "' 10000 --format drawing";
  const std::string make_photo =
      "python3 '" + script + "' image '" + (dir / "photo.png").string() + "' --format png";
  if (std::system(make_lines.c_str()) != 0 || std::system(make_photo.c_str()) != 0) {
    std::cerr << "cannot run " << script << '\n';
    return 1;
  }
  // Each case runs three times, each in a fresh process: the first page of a process meets
  // fresh memory, whose zeroing by the kernel depends on what else the machine does.
  constexpr int runs = 3;
  std::printf("%-28s %18s %18s %10s\n", "case (3 runs)", "wall s min/median", "cpu s min/median",
              "peak MiB");
  for (const auto& [name, work] : cases()) {
    std::vector<double> wall;
    std::vector<double> cpu;
    double peak = 0;
    for (int run = 0; run < runs; ++run) {
      std::istringstream result(bench::run_self(name));
      double seconds = 0;
      double processor = 0;
      double resident = 0;
      double before = 0;
      result >> seconds >> processor >> resident >> before;
      wall.push_back(seconds);
      cpu.push_back(processor);
      peak = std::max(peak, resident);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-28s %8.3f / %7.3f %8.3f / %7.3f %10.0f\n", name.c_str(), wall[0], wall[1],
                cpu[0], cpu[1], peak / 1048576.0);
  }
  fs::remove_all(dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 2) {
      const auto found = cases().find(argv[1]);
      if (found == cases().end()) {
        std::cerr << "unknown case " << argv[1] << '\n';
        return 2;
      }
      const double before = static_cast<double>(bench::resident_bytes());
      const double seconds = found->second();
      std::printf("%.6f %.6f %.0f %.0f\n", seconds, cpu_seconds,
                  static_cast<double>(bench::peak_resident_bytes()), before);
      return 0;
    }
    return run_all();
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
