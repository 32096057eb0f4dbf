// end_picture: prints the drawn page through the print engine, band by band, with the spool
// status window and the further copies.
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "definition/driver_error.h"
#include "device/band_row.h"
#include "device/copies_spool.h"
#include "device/engine_error_text.h"
#include "device/engine_library_name.h"
#include "device/engine_records.h"
#include "device/process_values.h"
#include "device/raster.h"
#include "device/spool_status_window.h"
#include "platform/engine/engine_api.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/last_error.h"
#include "platform/win/modules.h"
#include "tables/media_source_kind.h"
#include "tables/option_lists.h"

namespace {

constexpr int kEngineFailure = 104;  // "Image Engine File Writer DLL load failure"
constexpr int kSpoolStore = 110;     // "Image Engine store file failure"
constexpr int kSpoolOpen = 114;      // "Failure opening temporary file"
constexpr int kOutputOpen = 113;     // "Error opening output stream."
constexpr const host_char* kFunction = HT("RASTER_Driver::end_picture");

[[noreturn]] void fail(const host_string& detail, int number = kEngineFailure) {
  lindram::driver::throw_error(number, kFunction, detail.c_str(), lindram::driver::kRevisionRaster);
}

// What the page needs and cannot have for want of memory.
[[noreturn]] void out_of_memory(const host_char* what) {
  lindram::driver::throw_error(lindram::driver::kMemoryAllocation, kFunction, what,
                               lindram::driver::kRevisionRaster);
}

// The print engine library and its entry points, unloaded when it goes.
class Engine_Library {
 public:
  explicit Engine_Library(const host_string& path) : m_module(LoadLibrary(path.c_str())) {
    if (m_module == nullptr) {
      out_of_memory = GetLastError() == ERROR_NOT_ENOUGH_MEMORY;
      return;
    }
    init_job = reinterpret_cast<Engine_InitJob>(GetProcAddress(m_module, "InitJob"));
    init_page = reinterpret_cast<Engine_InitPage>(GetProcAddress(m_module, "InitPage"));
    band_out = reinterpret_cast<Engine_BandOut>(GetProcAddress(m_module, "BandOut"));
    terminate_page =
        reinterpret_cast<Engine_TerminatePage>(GetProcAddress(m_module, "TerminatePage"));
    destroy_job = reinterpret_cast<Engine_DestroyJob>(GetProcAddress(m_module, "DestroyJob"));
    reset_job = reinterpret_cast<Engine_ResetJob>(GetProcAddress(m_module, "ResetJob"));
    terminate_page_ex =
        reinterpret_cast<Engine_TerminatePageEx>(GetProcAddress(m_module, "TerminatePageEx"));
  }
  ~Engine_Library() { unload(); }
  Engine_Library(const Engine_Library&) = delete;
  Engine_Library& operator=(const Engine_Library&) = delete;

  bool complete() const {
    return m_module != nullptr && init_job && init_page && band_out && terminate_page &&
           destroy_job && reset_job && terminate_page_ex;
  }
  void unload() {
    if (m_module != nullptr) FreeLibrary(m_module);
    m_module = nullptr;
  }

  Engine_InitJob init_job = nullptr;
  Engine_InitPage init_page = nullptr;
  Engine_BandOut band_out = nullptr;
  Engine_TerminatePage terminate_page = nullptr;
  Engine_DestroyJob destroy_job = nullptr;
  Engine_ResetJob reset_job = nullptr;
  Engine_TerminatePageEx terminate_page_ex = nullptr;
  bool out_of_memory = false;  // the library did not load for want of memory

 private:
  HMODULE m_module;
};

host_string plot_output_name(const ZR_Plotter_Definition& definition) {
  if (const auto shoebox = definition.get_shoebox()) {
    if (const auto lindram_shoebox = shoebox->get_lindram_shoebox()) {
      if (const host_char* name = lindram_shoebox->get_plot_file_name()) return name;
    }
  }
  return {};
}

lindram::device::Band_Palette band_palette() {
  lindram::device::Band_Palette palette{};
  const lindram::device::Color_Lookup& lookup = lindram::device::color_lookup();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {static_cast<uint8_t>(lookup[i].red & 0xFF),
                  static_cast<uint8_t>(lookup[i].green & 0xFF),
                  static_cast<uint8_t>(lookup[i].blue & 0xFF)};
  }
  return palette;
}

// The further copies go where the first went: to the device that drew on the page.
class Replay_To_Device final : public Spool_Replay_Target {
 public:
  explicit Replay_To_Device(RASTER_Driver& device) : m_device(device) {}

  // Spool_Replay_Target
  bool cancelled() override {
    return m_device.m_progress != nullptr && m_device.is_plot_cancelled();
  }
  void send(const uint8_t* data, int32_t length) override {
    if (RASTER_Driver* drawn = lindram::device::current_output_driver()) {
      drawn->write_plot_data(data, length);
    }
  }
  void start_copy(int32_t last_chunk) override {
    lindram::device::spool_status::start_copy(last_chunk);
  }
  void step_chunk() override { lindram::device::spool_status::step_chunk(); }
  void close_status_window() override { lindram::device::spool_status::close(); }

 private:
  RASTER_Driver& m_device;
};

// What one page's job holds. Whichever way end_picture leaves (an error, a cancel, an exception
// from a callback of the host), the job's end lets go of what is still held, in the order the
// job ends: the band buffer, the engine library (which drops a job it was not told to end), the
// row reader, the copies spool file, the status window, the chunk list, then the page's
// progress object, the output channel and the page raster.
class Print_Job {
 public:
  explicit Print_Job(RASTER_Driver& device) : m_device(device) {}
  ~Print_Job() { end(); }
  Print_Job(const Print_Job&) = delete;
  Print_Job& operator=(const Print_Job&) = delete;

  void output_opened() { m_output_open = true; }
  void spool_set_up() { m_spool = true; }
  void status_window_opened() { m_status_window = true; }
  void status_window_closed() { m_status_window = false; }

  // The engine and the row reader, once the page and job are ended or abandoned.
  void release_engine() {
    band = {};
    engine.reset();
    reader.close();
  }
  void close_spool_file() {
    if (m_spool) lindram::device::copies_spool::close_file();
  }

  lindram::device::Page_Rows reader;
  std::optional<Engine_Library> engine;
  std::vector<uint8_t> band;

 private:
  void end() {
    release_engine();
    close_spool_file();
    if (m_status_window) lindram::device::spool_status::close();
    if (m_spool) lindram::device::copies_spool::free_chunk_list();
    m_device.m_progress = nullptr;
    if (m_output_open) m_device.m_plotter_io->close_output();
    lindram::device::page::release(m_device.page());
  }

  RASTER_Driver& m_device;
  bool m_output_open = false;
  bool m_spool = false;
  bool m_status_window = false;
};

}  // namespace

void RASTER_Driver::end_picture() {
  using namespace lindram::device;
  namespace page_image = lindram::device::page;

  const int32_t depth = m_color_system == ZR_COLOR_INDEXED_8 ? 8
                        : m_color_system == ZR_COLOR_BITONAL ? 1
                                                             : 24;
  Print_Job job(*this);
  if (m_progress != nullptr && is_plot_cancelled()) return;

  const host_string output_name = plot_output_name(*m_definition);
  if (!m_plotter_io || !m_plotter_io->open_output()) fail(HT("m_plotter_io"), kOutputOpen);
  job.output_opened();

  const Page_Rows::Opened opened = page_image::image(page()) != nullptr
                                       ? job.reader.open(*page_image::image(page()))
                                       : Page_Rows::Opened::no_reader;
  // A page whose rows cannot be read is not sent, and that is reported: never a page that ends
  // with nothing said.
  if (opened == Page_Rows::Opened::no_reader) {
    switch (page_image::check(page())) {
      case page_image::Check::no_image:
        fail(lindram::driver::load_detail(lindram::driver::kStringImageCreation));
      // A page whose image ran out of storage while it was drawn has lost pixels.
      case page_image::Check::not_valid:
        fail(lindram::driver::load_detail(lindram::driver::kStringImageInvalid));
      // A valid image gives no reader only when the reader's memory cannot be had.
      case page_image::Check::no_context:
      case page_image::Check::passed: out_of_memory(HT("read_context"));
    }
  }
  if (opened == Page_Rows::Opened::no_row_buffer) out_of_memory(HT("row_buffer"));

  job.spool_set_up();
  // The spool is made before anything is sent: a spool that cannot be made safely stops the
  // page with nothing printed, rather than after the first copy.
  if (const host_string refused = copies_spool::set_up(output_name, m_copies, m_raster_height);
      !refused.empty()) {
    fail(refused, kSpoolOpen);
  }

  job.engine.emplace(engine_folder() + engine_library_name);
  Engine_Library& engine = *job.engine;
  if (engine.out_of_memory) fail(engine_library_name, lindram::driver::kMemoryAllocation);
  if (!engine.complete()) fail(engine_library_name);

  Engine_Job_Record job_record{};
  Engine_Settings_Record settings{};
  Engine_Job_Info info{};
  Engine_Library_Record libraries{};
  Engine_Page_Record page{};
  Engine_Job_Extension job_extension{};
  Engine_Page_Extension page_extension{};

  fill_job_record(&job_record);
  fill_settings_record(&settings);
  fill_job_info(&info);
  job_record.settings = &settings;
  job_record.job_info = &info;
  if (m_media_source == lindram::tables::media_source_borderless_roll) {
    job_extension = {0x20001, {0, 0}};
    job_record.extension = &job_extension;
  }
  fill_library_record(&libraries);

  const std::uint8_t flag_byte = paper_type_flag_byte(*this);
  if ((grey_output() || indexed_mono() || depth == 1) && flag_byte == 0) {
    job_record.colour_data = 0;
  }

  // A failed call before the band loop or in it: the job ends without TerminatePage or
  // DestroyJob, the engine library being unloaded.
  const auto engine_failed = [](int code) { fail(host_string(engine_error_text(code))); };

  Engine_Job_Handle handle = nullptr;
  if (const int code = engine.init_job(&handle, &job_record, &libraries); code != ENGINE_OK) {
    engine_failed(code);
  }
  fill_page_record(&page);
  if (m_color_output == 0 && flag_byte == 1) {
    page_extension.kind = 1;
    page_extension.mono_gamma =
        lindram::tables::option_value(lindram::tables::Option_List::mono_gamma,
                                      m_settings[setting_mono_gamma])
            .value_or(0);
    page.extension = &page_extension;
  }
  if (const int code = engine.init_page(handle, &page); code != ENGINE_OK) engine_failed(code);

  // Row 0 of the band at the start, row 1 at m_band_width pixels; room for whichever of the
  // raster and band widths is wider.
  const std::size_t band_pixels =
      static_cast<std::size_t>(std::max({m_raster_width, m_band_width, 0}));
  try {
    job.band.assign(band_pixels * 8 + 8, 0);
  } catch (const std::bad_alloc&) {
    out_of_memory(HT("band"));
  }
  uint8_t* const row_0 = job.band.data();
  uint8_t* const row_1 = job.band.data() + static_cast<std::size_t>(std::max(m_band_width, 0)) * 4;
  const int32_t pixel_count = std::clamp(m_raster_width, 0, job.reader.width());
  const Band_Palette palette = depth == 8 ? band_palette() : Band_Palette{};

  const spool_status::Template which =
      current_output_driver() == nullptr        ? spool_status::Template::nothing_drawn
      : copies_spool::names_a_file(output_name) ? spool_status::Template::to_file
                                                : spool_status::Template::to_device;
  spool_status::open(which, m_raster_height, m_copies);
  job.status_window_opened();
  copies_spool::mark_chunk_boundary();
  // Borderless roll leaves out the page's bottom row. The count of this page's rows is lowered,
  // not the device's page height: every page of the plot is made, drawn and sent alike.
  const int32_t rows_sent = m_media_source == lindram::tables::media_source_borderless_roll
                                ? m_raster_height - 1
                                : m_raster_height;

  const auto send_band = [&](int32_t top, int32_t rows) {
    Engine_Band_Header header{0, 0, m_band_width, rows};
    Engine_Band_Plane plane{m_band_width * 4, job.band.data()};
    Engine_Band_Rect rect{0, top, m_band_width, top + rows};
    Engine_Band_Extension extension{};
    if (const int code = engine.band_out(handle, &header, &plane, nullptr, &rect, &extension);
        code != ENGINE_OK) {
      engine_failed(code);
    }
  };

  bool row_pending = false;
  bool ran_through = true;
  int32_t band_top = 0;
  for (int32_t r = 0; r < rows_sent; ++r) {
    spool_status::step_row();
    if (m_progress != nullptr && is_plot_cancelled()) {
      m_copies = 1;
      ran_through = false;
      break;
    }
    // The reader gives every row of the page image, which has a row more than is sent: a row
    // it cannot give leaves the page unfinished.
    if (!raster_get_band_row(job.reader, depth, grey_output(), r, pixel_count,
                             row_pending ? row_1 : row_0, palette)) {
      fail(HT("read_context"));
    }
    if (row_pending) {
      send_band(band_top, 2);
      band_top += 2;
      row_pending = false;
    } else {
      row_pending = true;
    }
    copies_spool::mark_chunk_boundary();
  }
  if (ran_through && row_pending) {
    send_band(rows_sent - 1, 1);
    copies_spool::mark_chunk_boundary();
  }

  // A page or job the engine could not end is incomplete: it is reported as the page's error,
  // and no further copies of it are sent.
  job.band = {};
  const int page_ended = engine.terminate_page(handle);
  const int job_ended = engine.destroy_job(handle);
  job.release_engine();
  job.close_spool_file();
  if (page_ended != ENGINE_OK) engine_failed(page_ended);
  if (job_ended != ENGINE_OK) engine_failed(job_ended);

  const bool copies_wanted = m_copies >= 2;
  if (copies_wanted) {
    Replay_To_Device replay(*this);
    copies_spool::send_further_copies(m_copies, replay);
    job.status_window_closed();
  }
  // The first copy went out; the spool that should carry the others could not be written or read.
  if (copies_wanted && copies_spool::failed()) {
    fail(copies_spool::failure_detail(m_copies), kSpoolStore);
  }
}
