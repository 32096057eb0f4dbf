// Filling the print engine's records from the device's settings and the tables.
#include "device/engine_records.h"
#include "device/engine_texts.h"

#include <array>
#include <cstring>
#include <optional>

#include "device/copies_spool.h"
#include "device/engine_library_name.h"
#include "device/process_values.h"
#include "device/raster.h"
#include "platform/engine/engine_api.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_media_option.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_text.h"
#include "platform/win/code_page.h"
#include "platform/win/host_text_calls.h"
#include "tables/media_geometry.h"
#include "tables/media_source_kind.h"
#include "tables/media_sources.h"
#include "tables/option_lists.h"
#include "tables/paper_type_lists.h"
#include "tables/print_modes.h"
#include "tables/suction_levels.h"

namespace {

// Room of each path buffer: a composed path keeps at most 1023 characters and a terminator.
constexpr std::size_t path_buffer_size = 1024;

}  // namespace

namespace lindram::device {

// The texts and paths the engine records point into. The records hold raw pointers to these
// members, so they stay valid only while the buffers live and until the next fill rewrites them.
struct Engine_Buffers {
  std::array<char, path_buffer_size> engine_path{};
  std::array<char, path_buffer_size> support_path_1{};
  std::array<char, path_buffer_size> support_path_2{};
  std::array<char, path_buffer_size> listed_path{};
  std::array<const char*, 2> path_list{};
  std::string user_name;
  std::string job_name;
  std::string computer_name;
  std::string driver;
  std::string system;
};

// One set of buffers for the process, made on the first call and shared by every record fill.
Engine_Buffers& engine_buffers() {
  static Engine_Buffers buffers;
  return buffers;
}

}  // namespace lindram::device

namespace {

namespace tables = lindram::tables;
using lindram::device::Engine_Buffers;

// Limits handed to engine_text with the user and computer names; the rooms below size the buffers
// the system calls fill.
constexpr std::size_t user_name_limit = 62;
constexpr std::size_t computer_name_limit = 32;
constexpr DWORD user_name_room = 64;      // 63 characters and the terminator
constexpr DWORD computer_name_room = 17;  // 16 characters and the terminator
// Given to the engine as the driver name in the job info.
constexpr const char* driver_name = "TARVO VRD 1.00";

// The engine folder in code page 1252 followed by `name`, cut to the buffer.
void compose_path(std::array<char, path_buffer_size>& buffer, std::string_view name) {
  // The folder text is already cut to 1023 characters before the name is added, and the sum is cut
  // again. With a 1020-character folder and "T_KZR2N0.DLL", only the first 3 characters of the
  // name are kept.
  const std::string text =
      lindram::device::engine_text(lindram::device::engine_folder(), path_buffer_size - 1) +
      std::string(name);
  const std::size_t length = std::min(text.size(), path_buffer_size - 1);
  std::memcpy(buffer.data(), text.data(), length);
  buffer[length] = '\0';
}

// Keeps the low 16 bits, so -1 becomes 65535 and 70000 becomes 4464.
std::int32_t low_16(std::int32_t value) { return value & 0xFFFF; }

}  // namespace

// The engine's output callback, installed by fill_library_record. Each block goes to the current
// output driver, if there is one, and is also appended to the copies spool while the spool is
// being written. It returns 1 whatever happens.
int raster_engine_output(void* /*context*/, const void* data, int length) {
  if (RASTER_Driver* device = lindram::device::current_output_driver()) {
    device->write_plot_data(static_cast<const std::uint8_t*>(data), length);
  }
  namespace copies_spool = lindram::device::copies_spool;
  if (copies_spool::file_open()) copies_spool::append(data, length);
  return 1;
}

namespace {

// The flag byte of the page's paper type: of the monochrome mk list, or with photo-black ink
// of the photo-black list.
std::uint8_t paper_flag_byte(const RASTER_Driver& device) {
  // The same list choice fill_job_record makes: cartridge option 0 takes the mk index, any other
  // value the pk index. A paper index with no row gives flag 0.
  const auto row =
      device.m_cartrige_opt == 0
          ? tables::paper_type_row(tables::Paper_List::mk_mono, device.m_paper_index_mk)
          : tables::paper_type_row(tables::Paper_List::pk_mono, device.m_paper_index_pk);
  return row ? row->flag : 0;
}

// Reads m_print_mode_row, which fill_job_record sets. A monochrome page record therefore depends
// on the job record having been filled first.
const tables::Print_Mode_Entry* print_mode_entry(const RASTER_Driver& device) {
  return tables::print_mode_row(device.m_color_output != 0 ? tables::Print_Mode_Table::colour
                                                           : tables::Print_Mode_Table::monochrome,
                                tables::ink_kind_of_cartrige_opt(device.m_cartrige_opt),
                                device.m_print_mode_row);
}

// A row missing from the list counts as 0.
std::int32_t option_value_or_0(tables::Option_List list, std::int32_t row) {
  return tables::option_value(list, row).value_or(0);
}

}  // namespace

std::uint8_t lindram::device::paper_type_flag_byte(const RASTER_Driver& device) {
  return paper_flag_byte(device);
}

// Printable bounds stay 0 when the configuration, the media configuration or the option is
// missing. The +1 then gives a 1 mm page, and bounds 0 to 609 give 610 mm.
void RASTER_Driver::fill_job_record(Engine_Job_Record* record) {
  float x_min = 0.0f;
  float x_max = 0.0f;
  float y_min = 0.0f;
  float y_max = 0.0f;
  std::int32_t flag = 0;
  if (const auto configuration = m_definition->get_plotter_configuration()) {
    if (const auto media = configuration->get_media_configuration()) {
      media->get_printable_bounds(x_min, x_max, y_min, y_max);
      if (const auto option = media->get_media_option()) flag = option->get_option_flag();
    }
  }
  const float width_mm = x_max - x_min + 1.0f;
  const float height_mm = y_max - y_min + 1.0f;
  // Passed on to fill_job_geometry, which ignores it.
  const std::int32_t not_360 = m_dpi != 360 ? 1 : 0;

  Engine_Buffers& b = lindram::device::engine_buffers();
  compose_path(b.engine_path, lindram::device::engine_text(lindram::device::engine_library_name,
                                                           path_buffer_size));

  const std::int32_t paper_index = m_cartrige_opt != 0 ? m_paper_index_pk : m_paper_index_mk;
  // With no row number for this paper and resolution the row becomes -1. That row number is what
  // print_mode_entry looks up here and again in fill_page_record.
  m_print_mode_row = tables::print_mode_row_number(paper_index, m_dpi).value_or(-1);
  // A paper index outside the tables has no print mode: its columns stay 0, and the engine
  // refuses a job without a resolution.
  const tables::Print_Mode_Entry* mode = print_mode_entry(*this);
  // Every column reads 0 when no print mode row was found.
  const auto column = [mode](std::size_t c) { return mode != nullptr ? mode->column[c] : 0; };

  record->version = engine_job_record_version;
  record->mode_c1 = column(1);
  record->colour_data = column(2);
  record->resolution_x = column(4);
  record->resolution_y = column(5);
  record->second_resolution_x = column(6);
  record->second_resolution_y = column(7);
  fill_job_geometry(not_360, width_mm, height_mm, flag, record);
  record->media_code = column(0);
  record->mode_c9 = column(9);
  record->reserved_68 = 0;
  // Column 8 with the value 4 added for bidirectional printing: column 8 = 1 with bidirectional on
  // gives 5.
  record->mode_bits = column(8) | (m_settings[setting_bidirectional] != 0 ? 4 : 0);
  record->reserved_80 = 0;
  record->reserved_92 = 0xFFFF;
  record->reserved_96 = 0;
  record->mode_c3 = column(3);
  record->extension = nullptr;
  record->reserved_112 = 0;
  record->reserved_124 = record->reserved_128 = record->reserved_132 = record->reserved_136 = 0;
  // Points into the shared buffers, which compose_path filled above.
  record->engine_path = b.engine_path.data();
}

void RASTER_Driver::fill_job_geometry(std::int32_t /*not_360*/, float width_mm, float height_mm,
                                      std::int32_t flag, Engine_Job_Record* record) {
  // When either table has no row, none of the geometry fields are written, and the record keeps
  // what it held before.
  const tables::Media_Geometry_Entry* row =
      tables::media_geometry_row(m_device_id, m_media_source, m_media_size_index);
  const tables::Media_Source_Engine_Entry* source =
      tables::media_source_engine_entry(m_media_source);
  if (row == nullptr || source == nullptr) return;
  // At any other resolution only the paper code, media flags and media kind are written; the size
  // and margin fields are left as they were.
  const bool known_dpi = m_dpi == 360 || m_dpi == 720;

  if (known_dpi) {
    // The tables are in 1/360 inch.
    const std::int32_t scale = m_dpi == 720 ? 2 : 1;
    std::int32_t width = 0;
    std::int32_t length = 0;
    std::int32_t printable_width = 0;
    std::int32_t printable_length = 0;
    if (!tables::is_user_defined(*row)) {
      width = row->width * scale;
      length = row->length * scale;
      printable_width = row->printable_width * scale;
      printable_length = row->printable_length * scale;
    } else {
      // A user-defined size comes from the printable millimetres, truncated. At 720 dpi, 210 mm
      // gives 210 / 25.4 × 720 = 5952.75, which becomes 5952. The paper size then adds the
      // source's scaled margins.
      printable_width = static_cast<std::int32_t>(static_cast<double>(width_mm) / 25.4 * m_dpi);
      printable_length = static_cast<std::int32_t>(static_cast<double>(height_mm) / 25.4 * m_dpi);
      const tables::Paper_Margins& margins = *tables::paper_margins(m_media_source);
      width = printable_width + margins.across * scale;
      length = printable_length + margins.along * scale;
    }
    record->paper_width = width;
    record->paper_length = length;
    record->printable_width = record->printable_width_again = printable_width;
    record->printable_length = record->printable_length_again = printable_length;
    record->reserved_52 = 0;
    // Either margin is the scaled engine margin when the source asks for it, and 0 otherwise.
    record->margin = source->margin ? tables::engine_margin * scale : 0;
    record->borderless_margin = source->borderless_margin ? tables::engine_margin * scale : 0;
  }
  record->paper_code = row->code;
  // A nonzero option flag from the media option selects the source's alternative flags.
  record->media_flags = flag != 0 ? source->flags_with_option : source->flags;
  record->media_kind = source->kind;
}

void RASTER_Driver::fill_settings_record(Engine_Settings_Record* record) {
  record->version = engine_record_version;
  record->constant_1759 = 1759;
  // The density setting as a percentage change on a base of 1024, truncated toward zero: 10 gives
  // 1126.4, which becomes 1126; 0 gives 1024; -100 gives 0.
  record->ink_density = static_cast<std::int32_t>(
      (static_cast<double>(m_settings[setting_ink_density]) / 100.0 + 1.0) * 1024.0);
  record->feed_offset = static_cast<std::uint16_t>(low_16(m_settings[setting_feed_offset]));
  record->path_delay_time = static_cast<std::uint16_t>(low_16(m_settings[setting_pass_delay]));
  record->paper_thick = static_cast<std::uint16_t>(low_16(m_settings[setting_thickness]));
  // A vacuum index with no suction value sends 0.
  record->suction = static_cast<std::uint16_t>(
      tables::suction_of_vacuum_index(m_settings[setting_suction]).value_or(0));
  record->reserved_20 = 0;
  record->page_drying_time = static_cast<std::uint16_t>(low_16(m_settings[setting_page_drying]));
  // The platen gap setting is an index into the option list; its value, or 0 when the row is
  // missing, is cut to 16 bits.
  record->platen_gap = static_cast<std::uint16_t>(
      low_16(option_value_or_0(tables::Option_List::platen_gap, m_settings[setting_platen_gap])));
  record->reserved_28 = 0;
  record->reserved_30 = 0;
  record->roll_tension = static_cast<std::uint16_t>(low_16(
      option_value_or_0(tables::Option_List::roll_tension, m_settings[setting_roll_tension])));
}

// Each text is stored in the shared buffers first, and the info then points at the stored strings
// with their lengths. The pointers stay valid until the next fill_job_info rewrites those buffers.
void RASTER_Driver::fill_job_info(Engine_Job_Info* info) {
  using lindram::device::engine_text;
  Engine_Buffers& b = lindram::device::engine_buffers();

  host_char user[user_name_room] = {};
  DWORD user_size = user_name_room;
  // A failed name query leaves an empty name rather than failing the job info.
  if (!GetUserName(user, &user_size)) user[0] = HT('\0');
  b.user_name = engine_text(user, user_name_limit);
  b.job_name = lindram::device::engine_job_name();
  host_char computer[computer_name_room] = {};
  DWORD computer_size = computer_name_room;
  if (!GetComputerName(computer, &computer_size)) computer[0] = HT('\0');
  b.computer_name = engine_text(computer, computer_name_limit);
  b.driver = driver_name;
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  const bool queried = GetVersionExW(&version) != FALSE;
  // Receives the query result together with the previously stored system text, so that the text
  // can be built even when GetVersionExW fails.
  b.system = lindram::device::engine_system_text(queried, version, b.system);

  info->version = engine_record_version;
  info->reserved_4 = 0;
  info->reserved_8 = 0;
  info->user_name = b.user_name.c_str();
  // Lengths count the converted characters, not the terminator.
  info->user_name_length = static_cast<int>(b.user_name.size());
  info->job_name = b.job_name.c_str();
  info->job_name_length = static_cast<int>(b.job_name.size());
  info->computer_name = b.computer_name.c_str();
  info->computer_name_length = static_cast<int>(b.computer_name.size());
  info->reserved_36 = 0;
  info->reserved_40 = 0;
  info->driver_name = b.driver.c_str();
  info->driver_name_length = static_cast<int>(b.driver.size());
  info->system_name = b.system.c_str();
  info->system_name_length = static_cast<int>(b.system.size());
}

// All three paths share the engine folder. The path list holds one entry and a terminating null,
// matching library_count 1. The engine's output is routed through raster_engine_output.
Engine_Library_Record* RASTER_Driver::fill_library_record(Engine_Library_Record* record) {
  Engine_Buffers& b = lindram::device::engine_buffers();
  compose_path(b.support_path_1, "T_KZR2N0.DLL");
  compose_path(b.support_path_2, "T_KVLQ06.DLL");
  // With m_color4_mode 0 the listed path is the engine folder alone.
  compose_path(b.listed_path, m_color4_mode != 0 ? "T_KXB5JN.DLL" : "");
  b.path_list = {b.listed_path.data(), nullptr};
  record->support_path_1 = b.support_path_1.data();
  record->support_path_2 = b.support_path_2.data();
  record->path_list = b.path_list.data();
  record->library_count = 1;
  record->output = &raster_engine_output;
  record->reserved_20 = 0;
  return record;
}

void RASTER_Driver::fill_page_record(Engine_Page_Record* record) {
  const bool colour_page = m_color_output != 0;
  // A monochrome page whose paper flag byte is 1 sends gamma 0 instead of the gamma setting's
  // option value.
  const bool mono_gamma = !colour_page && paper_flag_byte(*this) == 1;
  record->version = engine_record_version;
  if (colour_page) {
    // A colour page takes its mode from the colour correction option list. A monochrome page takes
    // it from the print mode row's page-mode column, which reads 0 when there is no row.
    record->colour_mode = option_value_or_0(tables::Option_List::color_mode, m_color_correct_mode);
  } else {
    const tables::Print_Mode_Entry* mode = print_mode_entry(*this);
    record->colour_mode = mode != nullptr ? mode->column[tables::print_mode_page_mode] : 0;
  }
  record->reserved_8 = 0;
  record->constant_3 = 3;
  record->gamma =
      mono_gamma ? 0 : option_value_or_0(tables::Option_List::gamma, m_settings[setting_gamma]);
  record->extension = nullptr;
}
