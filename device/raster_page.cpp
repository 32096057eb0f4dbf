// begin_picture: everything a page needs before the host draws it.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "definition/driver_error.h"
#include "definition/rasterpldef.h"
#include "device/configured_entry.h"
#include "device/engine_library_name.h"
#include "device/engine_texts.h"
#include "device/page_stamp.h"
#include "device/process_values.h"
#include "device/raster.h"
#include "platform/morvane/zr_document_info.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/release/host_text.h"
#include "platform/win/code_page.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/last_error.h"
#include "platform/win/message_box.h"
#include "platform/win/modules.h"
#include "tables/engine_messages.h"

using lindram::device::Color_Lookup_Entry;
using lindram::driver::kDeviceInitialization;
using lindram::driver::kRevisionRaster;

namespace {

// One byte more than the limit. set_engine_job_name zero-fills the array and copies at most the
// limit, so the name always ends with a null.
std::array<char, lindram::device::engine_job_name_limit + 1> engine_job_name_value{};
// Both flags are cleared at the start of each begin_picture, then set by its colour-system switch.
bool grey_output_value = false;
bool indexed_mono_value = false;

constexpr std::size_t kDriveField = 3;
constexpr std::size_t kNameField = 256;
constexpr const char* kJobNameExtension = ".lrd";

[[noreturn]] void fail(const host_string& detail) {
  lindram::driver::throw_severe_error(kDeviceInitialization, HT("RASTER_Driver::begin_picture"),
                                      detail.c_str(), kRevisionRaster);
}

// Throws the severe initialization error with the text loaded for that id.
[[noreturn]] void fail_with_string(unsigned id) { fail(lindram::driver::load_detail(id)); }

// The file title of the document name (no folder, no last extension) in code page 1252,
// followed by ".lrd" and cut to the engine's limit. A name whose drive, folder or title does not
// fit the split's room (2, 255 and 255 characters) has no title the split can give.
std::string job_name_of(const ZR_String& document_name) {
  host_char drive[kDriveField] = {};
  host_char folder[kNameField] = {};
  host_char title[kNameField] = {};
  // The split's result is not checked. Whatever title holds afterwards is converted.
  _tsplitpath_s(document_name.c_str(), drive, kDriveField, folder, kNameField, title, kNameField,
                nullptr, 0);
  // npos asks engine_text for the whole title with no length cap.
  std::string name = lindram::device::engine_text(title, std::string::npos);
  name += kJobNameExtension;
  // The cut keeps the first limit characters. A long title can therefore lose part or all of
  // ".lrd".
  if (name.size() > lindram::device::engine_job_name_limit) {
    name.resize(lindram::device::engine_job_name_limit);
  }
  return name;
}

// Red comes from bits 16 to 23 and blue from the low byte, the reverse of rgb_of in
// raster_definition. For example, 0xFF336699 gives red 0x33, green 0x66 and blue 0x99.
Color_Lookup_Entry rgb_of_entry(std::uint32_t argb) {
  return {static_cast<std::int32_t>((argb >> 16) & 0xFF),
          static_cast<std::int32_t>((argb >> 8) & 0xFF), static_cast<std::int32_t>(argb & 0xFF)};
}

Color_Lookup_Entry lookup_entry_of(const Raster_RGB& rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// The weights 30, 59 and 11 sum to 100. Pure red (255, 0, 0) gives 7650 / 100 = 76, so the result
// is (76, 76, 76). An entry that is already grey is returned unchanged.
Color_Lookup_Entry grey_of(const Color_Lookup_Entry& c) {
  if (c.red == c.green && c.green == c.blue) return c;
  const std::int32_t v = std::clamp((30 * c.red + 59 * c.green + 11 * c.blue) / 100, 0, 255);
  return {v, v, v};
}

}  // namespace

namespace lindram::device {

const char* engine_job_name() { return engine_job_name_value.data(); }

void set_engine_job_name(const std::string& name) {
  engine_job_name_value.fill('\0');
  name.copy(engine_job_name_value.data(), std::min(name.size(), engine_job_name_limit));
}

bool grey_output() { return grey_output_value; }
bool indexed_mono() { return indexed_mono_value; }
void set_grey_output(bool grey) { grey_output_value = grey; }
void set_indexed_mono(bool mono) { indexed_mono_value = mono; }

}  // namespace lindram::device

// Sets up the page in this order: progress and job name, then the palette and lookup for the
// colour system, the page image, a test load of the engine, the document start, the four
// selections, and finally the substitution indices. A failure after the image exists releases it
// before throwing.
void RASTER_Driver::begin_picture(const ZR_Document_Info& info) {
  using namespace lindram::device;

  // Stays null unless the shoebox has a lindram shoebox. plot_cancelled treats a null progress as
  // never cancelled.
  m_progress = nullptr;
  if (const auto shoebox = m_definition->get_shoebox()) {
    if (const auto lindram_shoebox = shoebox->get_lindram_shoebox()) {
      m_progress = lindram_shoebox->get_progress();
    }
  }
  // Cleared here. Each drawing callback sets it again through record_driver.
  lindram::device::set_current_output_driver(nullptr);
  set_engine_job_name(job_name_of(info.document_name));
  set_grey_output(false);
  set_indexed_mono(false);

  // Grey when the configured entry's depth is negative.
  const auto is_grey = [this] {
    const auto entry = configured_res_color_mem_entry(*m_definition);
    return entry && entry->get_depth() < 0;
  };

  // Filled only in the indexed case, which is also the only case that passes it to the page image.
  std::array<std::uint32_t, ZR_Palette::size> image_palette{};
  switch (m_color_system) {
    case ZR_COLOR_RGB:
      m_pixel_types = {3, 3, 3};
      set_grey_output(is_grey());
      break;
    case ZR_COLOR_BITONAL: m_pixel_types = {0, 0, 3}; break;
    case ZR_COLOR_INDEXED_8: {
      const bool grey = is_grey();
      // Substitution applies only when change colour is on and draw-to-black is off.
      const bool substituting = m_change_color != 0 && m_draw_to_black == 0;
      Color_Lookup& lookup = color_lookup();
      for (int i = 0; i < ZR_Palette::size; ++i) {
        const std::uint32_t argb = m_palette.get_entry(i);
        const Color_Lookup_Entry rgb = rgb_of_entry(argb);
        const auto slot = static_cast<std::size_t>(i);
        // Red goes to the low byte and blue to bits 16 to 23. For example, palette entry
        // 0xFF336699 gives (0x33, 0x66, 0x99), stored as 0xFF996633.
        image_palette[slot] = 0xFF000000u | static_cast<std::uint32_t>(rgb.blue) << 16 |
                              static_cast<std::uint32_t>(rgb.green) << 8 |
                              static_cast<std::uint32_t>(rgb.red);
        // A grey page puts the grey of every entry in the lookup and does no substitution.
        if (grey) {
          lookup[slot] = grey_of(rgb);
          continue;
        }
        const auto substituted = [&](std::size_t k) {
          return m_convert_color[k] != 0 && rgb == lookup_entry_of(m_compare_rgb[k]);
        };
        // An entry whose colour is substituted keeps what it held: a replacement written by an
        // earlier page stays in place.
        if (!(substituting && (substituted(0) || substituted(1) || substituted(2)))) {
          lookup[slot] = rgb;
        }
      }
      set_indexed_mono(grey);
      m_pixel_types = {1, 1, 3};
      break;
    }
    // Also reached with -1, which spd_initialize_palette sets when there is no configured entry.
    default: fail_with_string(lindram::driver::kStringInvalidColorSystem);
  }

  // This runs before every check below, so a page refused later has still advanced the number.
  advance_page_number(m_page_number);

  // The drawing callbacks accept coordinates up to m_raster_width and m_raster_height inclusive,
  // so adding one gives the pixel counts.
  const std::int32_t width = m_raster_width + 1;
  const std::int32_t height = m_raster_height + 1;
  namespace page_image = lindram::device::page;
  if (m_color_system == ZR_COLOR_INDEXED_8) {
    page_image::create_indexed(page(), width, height, image_palette.data());
  } else {
    page_image::create(page(), width, height, m_pixel_types[0], m_pixel_types[1], m_pixel_types[2]);
  }
  // The image is released before throwing. no_image gives the creation text, not_valid the invalid
  // text, and any other failure the write-context text.
  if (const page_image::Check failed = page_image::check(page());
      failed != page_image::Check::passed) {
    page_image::release(page());
    fail_with_string(failed == page_image::Check::no_image ? lindram::driver::kStringImageCreation
                     : failed == page_image::Check::not_valid
                         ? lindram::driver::kStringImageInvalid
                         : lindram::driver::kStringWriteContext);
  }

  const host_string engine_path = engine_folder() + engine_library_name;
  // Loaded and freed at once, only to learn whether the engine library can be loaded. No handle is
  // kept.
  if (HMODULE engine = LoadLibrary(engine_path.c_str())) {
    FreeLibrary(engine);
  } else {
    // A library that is there but could not be loaded for want of memory is not said missing.
    const bool out_of_memory = GetLastError() == ERROR_NOT_ENOUGH_MEMORY;
    MessageBox(nullptr,
               (out_of_memory ? lindram::tables::engine_out_of_memory_text()
                              : lindram::tables::engine_missing_text())
                   .data(),
               lindram::tables::engine_missing_caption().data(), MB_OK | MB_ICONERROR);
    // Both failures show the message box first. Lack of memory throws a memory allocation error
    // naming the library, and any other failure throws with an empty detail.
    if (out_of_memory) {
      lindram::driver::throw_severe_error(lindram::driver::kMemoryAllocation,
                                          HT("RASTER_Driver::begin_picture"), engine_library_name,
                                          kRevisionRaster);
    }
    fail(host_string());
  }

  m_output_failed = false;
  m_plotter_io->begin_document(info);
  // The source must be chosen before the size, since the size's identifiers depend on
  // m_media_source.
  select_media_source();
  try {
    select_media_size();
  } catch (...) {
    // A media size that is refused ends the page before anything is sent.
    page_image::release(page());
    throw;
  }
  select_color_mode();
  select_copies();

  if (m_color_output == 1) {
    m_paper_index_mk = m_paper_kind_mode[paper_kind_mk_color];
    m_paper_index_pk = m_paper_kind_mode[paper_kind_pk_color];
  } else {
    m_paper_index_mk = m_paper_kind_mode[paper_kind_mk_mono];
    m_paper_index_pk = m_paper_kind_mode[paper_kind_pk_mono];
  }
  // Compare indices are reset on every page. Swap indices are reset only on the substitution path
  // below, so after an early return they keep earlier values.
  m_compare_index = {-1, -1, -1};

  if (m_color_system != ZR_COLOR_INDEXED_8 || m_change_color == 0) return;
  Color_Lookup& lookup = color_lookup();
  const auto lookup_index_of = [&lookup](const Color_Lookup_Entry& wanted) {
    const auto found = std::find(lookup.begin(), lookup.end(), wanted);
    return found == lookup.end() ? -1 : static_cast<std::int32_t>(found - lookup.begin());
  };
  if (m_draw_to_black != 0) {
    // The first lookup entry equal to black. Index 1 is used when no entry is black.
    const std::int32_t black = lookup_index_of(Color_Lookup_Entry{0, 0, 0});
    m_black_index = black < 0 ? 1 : black;
    return;
  }
  m_swap_index = {-1, -1, -1};
  for (std::size_t k = 0; k < m_convert_color.size(); ++k) {
    if (m_convert_color[k] == 0) continue;
    const Color_Lookup_Entry compare = lookup_entry_of(m_compare_rgb[k]);
    // The search runs over the device palette, not the lookup. The lookup slot of a substituted
    // colour may already hold an earlier page's replacement.
    for (int i = 0; i < ZR_Palette::size; ++i) {
      if (rgb_of_entry(m_palette.get_entry(i)) == compare) {
        m_compare_index[k] = i;
        break;
      }
    }
    // A compare colour missing from the palette leaves both of the row's indices at -1.
    if (m_compare_index[k] < 0) continue;
    const Color_Lookup_Entry swap = lookup_entry_of(m_swap_rgb[k]);
    m_swap_index[k] = lookup_index_of(swap);
    // A swap colour missing from the lookup is written into the compare colour's slot, which then
    // serves as the swap index. The skip in the palette loop keeps it there for later pages.
    if (m_swap_index[k] < 0) {
      lookup[static_cast<std::size_t>(m_compare_index[k])] = swap;
      m_swap_index[k] = m_compare_index[k];
    }
  }
}
