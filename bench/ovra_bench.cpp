// Benchmarks of the imaging library on a real page: writing, peak memory and reading rows of the
// 32-bit A0 raster at 720 dpi, each beside a plain dense array doing the same. See
// bench/README.md for what each figure means.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "bench/dense_page.h"
#include "bench/page_drawing.h"
#include "bench/peak_memory.h"
#include "platform/ovra/data_buffer.h"
#include "platform/ovra/data_model.h"
#include "platform/ovra/image.h"
#include "platform/ovra/image_context.h"
#include "platform/ovra/image_pixel.h"
#include "platform/ovra/row_reader.h"

namespace {

using namespace bench;

constexpr double mib = 1024.0 * 1024.0;
constexpr uint64_t dense_bytes = page_pixels * 4;

const std::vector<Line>& lines() {
  static const std::vector<Line> drawing = line_drawing();
  return drawing;
}

// Pixel writes of one line drawing page, overlaps counted.
uint64_t line_writes() {
  static const uint64_t writes = [] {
    uint64_t n = 0;
    for (const Line& line : lines()) {
      rasterise(line, [&n](int32_t, int32_t x0, int32_t x1, uint32_t) {
        n += static_cast<uint64_t>(x1 - x0 + 1);
      });
    }
    return n;
  }();
  return writes;
}

// A cleared page as the device creates it.
std::unique_ptr<Ovra::Image> new_page() {
  const Ovra::DataModel model(3, 3, 32);
  Ovra::ImagePixel zero(model);
  zero.setToZero();
  auto image = Ovra::Image::create(page_width, page_height, model, zero, 5);
  if (!image || !image->isValid()) {
    throw std::runtime_error("no page image");
  }
  image->setClearValue(zero);
  image->clear();
  return image;
}

void draw_lines(Ovra::ImageContext& context) {
  for (const Line& line : lines()) {
    rasterise(line, [&context](int32_t y, int32_t x0, int32_t x1, uint32_t colour) {
      for (int32_t x = x0; x <= x1; ++x) {
        context.put32(x, y, colour);
      }
    });
  }
}

void draw_lines(Dense_Page& page) {
  for (const Line& line : lines()) {
    rasterise(line, [&page](int32_t y, int32_t x0, int32_t x1, uint32_t colour) {
      uint32_t* row = page.row(y);
      for (int32_t x = x0; x <= x1; ++x) {
        row[x] = colour;
      }
    });
  }
}

void draw_photo(Ovra::ImageContext& context) {
  for (int32_t y = 0; y < page_height; ++y) {
    for (int32_t x = 0; x < page_width; ++x) {
      context.put32(x, y, photo_colour(x, y));
    }
  }
}

void draw_photo(Dense_Page& page) {
  for (int32_t y = 0; y < page_height; ++y) {
    uint32_t* row = page.row(y);
    for (int32_t x = 0; x < page_width; ++x) {
      row[x] = photo_colour(x, y);
    }
  }
}

// The same page a row at a time, as drawing code that has a whole run at hand writes it.
void draw_photo_rows(Ovra::ImageContext& context) {
  std::vector<uint32_t> row(static_cast<size_t>(page_width));
  for (int32_t y = 0; y < page_height; ++y) {
    for (int32_t x = 0; x < page_width; ++x) {
      row[static_cast<size_t>(x)] = photo_colour(x, y);
    }
    context.putRow(y, 0, page_width, row.data());
  }
}

enum class Drawing { lines, photo, photo_rows };

std::unique_ptr<Ovra::Image> drawn_page(Drawing drawing) {
  auto image = new_page();
  auto context = image->createContext(1, 4);
  switch (drawing) {
    case Drawing::lines: draw_lines(*context); break;
    case Drawing::photo: draw_photo(*context); break;
    case Drawing::photo_rows: draw_photo_rows(*context); break;
  }
  return image;
}

double seconds_of(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --- 1. Writing ---------------------------------------------------------------------------
// The first page of a run meets fresh memory; it is timed on its own (first_page_s) and the
// iterations that follow show the steady state of a plot of several pages.

void BM_Write(benchmark::State& state, Drawing drawing) {
  const uint64_t writes = drawing == Drawing::lines ? line_writes() : page_pixels;
  state.counters["first_page_s"] = seconds_of([drawing] { drawn_page(drawing); });
  Ovra::ImageStatistics stats;
  for (auto _ : state) {
    auto image = drawn_page(drawing);
    // Statistics store the recorded runs in tiles, which a plot never does: not timed.
    state.PauseTiming();
    stats = image->statistics();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(writes) * state.iterations());
  state.counters["recorded_MiB"] = static_cast<double>(stats.recordedBytes) / mib;
  state.counters["tiles_MiB"] = static_cast<double>(stats.tileBytes + stats.tableBytes) / mib;
  state.counters["full_tiles"] = static_cast<double>(stats.fullTiles);
  state.counters["palette_tiles"] = static_cast<double>(stats.paletteTiles);
  state.counters["other_tiles"] = static_cast<double>(stats.uniformTiles + stats.untouchedTiles);
  Ovra::Image::releaseCachedMemory();
}

void BM_WriteDense(benchmark::State& state, Drawing drawing) {
  const uint64_t writes = drawing == Drawing::lines ? line_writes() : page_pixels;
  Dense_Page page(page_width, page_height);
  const auto draw = [&page, drawing] {
    page.clear();
    if (drawing == Drawing::lines) {
      draw_lines(page);
    } else {
      draw_photo(page);
    }
  };
  state.counters["first_page_s"] = seconds_of(draw);
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(writes) * state.iterations());
}

BENCHMARK_CAPTURE(BM_Write, lines, Drawing::lines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WriteDense, lines, Drawing::lines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Write, photo, Drawing::photo)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_WriteDense, photo, Drawing::photo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_Write, photo_rows, Drawing::photo_rows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// --- 2. Peak memory -----------------------------------------------------------------------
// Each page is drawn in a process of its own (this program started again with --measure=...),
// which reports its peak resident memory (VmHWM) less its resident memory just before the page
// was created: the cost of the page alone, with nothing of the other benchmarks in it.

int measure(std::string_view what) {
  const bool dense = what.starts_with("dense-");
  const Drawing drawing = what.ends_with("lines") ? Drawing::lines : Drawing::photo;
  lines();
  const uint64_t before = resident_bytes();
  Ovra::ImageStatistics stats;
  uint64_t peak = 0;
  if (dense) {
    Dense_Page page(page_width, page_height);
    if (drawing == Drawing::lines) {
      page.clear();
      draw_lines(page);
    } else {
      draw_photo(page);
    }
    peak = peak_resident_bytes();
  } else {
    // The peak before statistics, which store the recorded runs in tiles as a plot never does.
    const auto image = drawn_page(drawing);
    peak = peak_resident_bytes();
    stats = image->statistics();
  }
  std::printf("%llu %llu %llu %llu\n", static_cast<unsigned long long>(before),
              static_cast<unsigned long long>(peak),
              static_cast<unsigned long long>(stats.tileBytes + stats.tableBytes),
              static_cast<unsigned long long>(stats.recordedBytes));
  return 0;
}

void BM_PeakMemory(benchmark::State& state, const char* what) {
  uint64_t before = 0;
  uint64_t peak = 0;
  uint64_t tiles = 0;
  uint64_t recorded = 0;
  for (auto _ : state) {
    std::istringstream report(run_self(std::string("--measure=") + what));
    report >> before >> peak >> tiles >> recorded;
  }
  const double page = static_cast<double>(peak - before);
  state.counters["page_MiB"] = page / mib;
  state.counters["dense_MiB"] = static_cast<double>(dense_bytes) / mib;
  state.counters["percent_of_dense"] = 100.0 * page / static_cast<double>(dense_bytes);
  state.counters["tiles_MiB"] = static_cast<double>(tiles) / mib;
  state.counters["recorded_MiB"] = static_cast<double>(recorded) / mib;
}

BENCHMARK_CAPTURE(BM_PeakMemory, lines, "lines")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PeakMemory, photo, "photo")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PeakMemory, dense_lines, "dense-lines")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// --- 3. Reading rows ----------------------------------------------------------------------
// Every row of the page through a row reader into a row buffer of 4 bytes a pixel, as the band
// conversion reads it, beside memcpy of the same number of bytes from a dense page.

void BM_ReadRows(benchmark::State& state, Drawing drawing) {
  auto image = drawn_page(drawing);
  Ovra::DataBuffer row(static_cast<size_t>(page_width) * 4);
  for (auto _ : state) {
    auto reader = image->createRowReader(0, 0, page_width, page_height, 0);
    while (reader->rowsAvailable() > 0) {
      reader->readRow(row);
      benchmark::DoNotOptimize(row.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(dense_bytes) * state.iterations());
  image.reset();
  Ovra::Image::releaseCachedMemory();
}

void BM_ReadRowsMemcpy(benchmark::State& state) {
  Dense_Page page(page_width, page_height);
  draw_photo(page);
  std::vector<uint32_t> row(static_cast<size_t>(page_width));
  for (auto _ : state) {
    for (int32_t y = 0; y < page_height; ++y) {
      std::memcpy(row.data(), page.row(y), page.row_bytes());
      benchmark::DoNotOptimize(row.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(dense_bytes) * state.iterations());
}

BENCHMARK_CAPTURE(BM_ReadRows, lines, Drawing::lines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ReadRows, photo, Drawing::photo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadRowsMemcpy)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view measure_flag = "--measure=";
  if (argc == 2 && std::string_view(argv[1]).starts_with(measure_flag)) {
    return measure(std::string_view(argv[1]).substr(measure_flag.size()));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
