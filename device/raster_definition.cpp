// set_plotter_definition: the device's own definition, its settings from the custom items, the
// print engine's folder, the output channel's destination and the colour system.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "definition/driver_error.h"
#include "definition/rasterpldef.h"
#include "device/process_values.h"
#include "device/raster.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_custom_data.h"
#include "platform/morvane/zr_meta_capabilities.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/modules.h"

using lindram::driver::kRevisionRaster;
using lindram::driver::kUnexpectedNull;

namespace {

// Shared through engine_folder and set_engine_folder. set_plotter_definition rewrites it on each
// call, so it holds the folder worked out for the latest definition.
host_string engine_folder_value;

// The first attempt's buffer length in characters. kLongestProgramName is the size of the second
// attempt when the first may have cut the name.
constexpr DWORD kProgramNameBuffer = 2048;
constexpr DWORD kLongestProgramName = 32768;
constexpr std::size_t kDriveField = 3;
constexpr std::size_t kNameField = 256;
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::int32_t kWhite = 0x00FFFFFF;

// Raises kUnexpectedNull through throw_error. Being [[noreturn]], every call ends the method that
// makes it, so callers need no value or return after it.
[[noreturn]] void fail_null() {
  lindram::driver::throw_error(kUnexpectedNull, HT("RASTER_Driver::set_error_handler"),
                               HT("raster"), kRevisionRaster);
}

// The value of the item of that key; none when there is no such item or it has no value.
std::optional<std::int32_t> item_value(const ZR_Custom_Configurations* items,
                                       const host_char* key) {
  // Each missing link in the chain gives none: no table, no item of that key, or an item without a
  // value. Callers can therefore tell an absent item from a stored 0.
  if (items == nullptr) return std::nullopt;
  const auto item = items->find_item(key);
  if (!item) return std::nullopt;
  const auto data = item->get_config_value();
  if (!data) return std::nullopt;
  return data->get_value();
}

// A Boolean item's low byte, non-zero meaning true, as 1 or 0.
std::optional<std::int32_t> item_flag(const ZR_Custom_Configurations* items, const host_char* key) {
  const auto value = item_value(items, key);
  if (!value) return std::nullopt;
  // Only the low byte counts. For example, 0x0100 gives 0, while 0x01 or 0xFF give 1.
  return (*value & 0xFF) != 0 ? 1 : 0;
}

// An absent item leaves the member as it was, so it keeps its earlier value or the value set
// before this definition.
void read_into(const ZR_Custom_Configurations* items, const host_char* key, std::int32_t& member) {
  if (const auto value = item_value(items, key)) member = *value;
}

// The low byte goes to the first member, then bits 8 to 15, then bits 16 to 23, and the top byte
// is dropped. For example, 0x00336699 gives 0x99, 0x66, 0x33 in that order.
Raster_RGB rgb_of(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>((bits >> 8) & 0xFF),
          static_cast<std::uint8_t>((bits >> 16) & 0xFF)};
}

// The three item keys of one substitution row: whether it is on, the colour compared, and the
// colour swapped in. Row k of kRowKeys feeds m_convert_color[k], m_compare_rgb[k] and
// m_swap_rgb[k].
struct Substitution_Row_Keys {
  const host_char* flag;
  const host_char* compare;
  const host_char* swap;
};

constexpr std::array<Substitution_Row_Keys, 3> kRowKeys = {{
    {HT("RASTER_ConvertColor1"), HT("RASTER_RGB_Compare1_IndexColor"),
     HT("RASTER_RGB_Swap1_IndexColor")},
    {HT("RASTER_ConvertColor2"), HT("RASTER_RGB_Compare2_IndexColor"),
     HT("RASTER_RGB_Swap2_IndexColor")},
    {HT("RASTER_ConvertColor3"), HT("RASTER_RGB_Compare3_IndexColor"),
     HT("RASTER_RGB_Swap3_IndexColor")},
}};

// One setting read twice, into m_settings_360 and m_settings_720, at the same index `setting`.
struct Per_Resolution_Keys {
  Raster_Setting setting;
  const host_char* key_360;
  const host_char* key_720;
};

// In the order the items are read.
constexpr Per_Resolution_Keys kPerResolutionKeys[] = {
    {setting_gamma, HT("GammaMode_360"), HT("GammaMode_720")},
    {setting_mono_gamma, HT("MonoGammaMode_360"), HT("MonoGammaMode_720")},
    {setting_bidirectional, HT("BothSideProcess_360"), HT("BothSideProcess_720")},
    {setting_roll_tension, HT("RollTensionMode_360"), HT("RollTensionMode_720")},
    {setting_feed_offset, HT("FeedOffset_360"), HT("FeedOffset_720")},
    {setting_ink_density, HT("InkDensity_360"), HT("InkDensity_720")},
    {setting_pass_delay, HT("PathDelayTime_360"), HT("PathDelayTime_720")},
    {setting_page_drying, HT("PageDryingTime_360"), HT("PageDryingTime_720")},
    {setting_thickness, HT("PaperThick_360"), HT("PaperThick_720")},
    {setting_suction, HT("VacuumIndex_360"), HT("VacuumIndex_720")},
    {setting_platen_gap, HT("PlatenGapMode_360"), HT("PlatenGapMode_720")},
};

// GetModuleFileName with a null module gives the path of the running program. Its result is the
// count of characters copied, without the terminator.
host_string host_program_name() {
  host_string name(kProgramNameBuffer, HT('\0'));
  DWORD length = GetModuleFileName(nullptr, name.data(), kProgramNameBuffer);
  // A name that filled the buffer may have been cut: read it again with room for any path.
  if (length >= kProgramNameBuffer - 1) {
    name.assign(kLongestProgramName, HT('\0'));
    length = GetModuleFileName(nullptr, name.data(), kLongestProgramName);
  }
  // Dropping the unused padding makes the string's size the name's length. A call that fails
  // returns 0 and leaves the name empty.
  name.resize(length);
  return name;
}

// The host program's drive and folder followed by "drv\". A drive or folder too long for the
// split's room (2 and 255 characters) is taken whole instead of being lost.
host_string engine_folder_of(const host_string& program) {
  // Field sizes passed to _tsplitpath_s. Three characters hold a drive such as "C:" plus its
  // terminator.
  host_char drive[kDriveField] = {};
  host_char folder[kNameField] = {};
  host_char title[kNameField] = {};
  // A zero result means the split succeeded. The extension is not asked for, so its buffer is null
  // with size 0.
  if (_tsplitpath_s(program.c_str(), drive, kDriveField, folder, kNameField, title, kNameField,
                    nullptr, 0) == 0) {
    // For example, "C:\Apps\host.exe" gives "C:" + "\Apps\" + "drv\", which is "C:\Apps\drv\". An
    // empty program name gives just "drv\".
    return host_string(drive) + folder + HT("drv\\");
  }
  // Keeps everything up to and including the last slash or backslash. A name with no separator
  // keeps nothing before "drv\".
  const std::size_t last = program.find_last_of(HT("\\/"));
  return (last == host_string::npos ? host_string() : program.substr(0, last + 1)) + HT("drv\\");
}

}  // namespace

namespace lindram::device {

// A reference to the shared string, so a later set_engine_folder changes what a held reference
// sees.
const host_string& engine_folder() { return engine_folder_value; }

void set_engine_folder(host_string folder) { engine_folder_value = std::move(folder); }

}  // namespace lindram::device

// Replaces the driver's definition with copies of the host's parts, then reads the custom items
// into members. The engine folder, the output channel and the palette come last because
// spd_initialize_palette reads m_background_color and the configured entry of m_definition.
void RASTER_Driver::set_plotter_definition(ZR_Plotter_Definition* host_definition) {
  delete std::exchange(m_definition, nullptr);
  auto* own = new ZR_RASTER_Plotter_Definition(m_error_handler);
  if (own == nullptr) fail_null();
  m_definition = own;

  // A part the host's definition lacks counts as a copy that could not be made.
  std::unique_ptr<ZR_Meta_Capabilities> meta;
  std::unique_ptr<ZR_Plotter_Capabilities> caps;
  std::unique_ptr<ZR_Plotter_Configuration> config;
  if (const auto host_meta = host_definition->get_meta_capabilities()) {
    meta.reset(host_meta->clone());
  }
  if (const auto host_caps = host_definition->get_plotter_capabilities()) {
    caps.reset(host_caps->clone());
  }
  if (const auto host_config = host_definition->get_plotter_configuration()) {
    config.reset(host_config->clone());
  }
  if (!meta || !caps || !config) fail_null();
  // Ownership passes to the new definition only after all three copies are known to exist.
  own->set_meta_capabilities(meta.release());
  own->set_plotter_capabilities(caps.release());
  own->set_plotter_configuration(config.release());
  // Unlike the three parts, the shoebox is passed on from the host's definition without a clone
  // call.
  own->set_shoebox(host_definition->get_shoebox().get());

  const auto configuration = own->get_plotter_configuration();
  // item_table keeps the item table alive for the rest of the method while the raw pointer items
  // is used. A null table makes every item read below come out absent.
  const auto item_table = configuration->get_custom_configuration();
  const ZR_Custom_Configurations* items = item_table.get();

  // Without an item the background is kOpaque with all colour bits zero. With one, its value is
  // OR-ed with kOpaque, so 0x00336699 becomes 0xFF336699, its red still in the low byte.
  m_background_color = kOpaque;
  if (const auto back = item_value(items, HT("RASTER_RGB_Back_Color"))) {
    m_background_color = static_cast<std::uint32_t>(*back) | kOpaque;
  }
  // An absent item counts as off.
  m_change_color = item_flag(items, HT("RASTER_ChangeColor")).value_or(0);
  // Draw-to-black wins over the rows. Otherwise a row stays on only when its flag is set and both
  // its compare and swap colours exist.
  if (m_change_color == 1) {
    m_draw_to_black = item_flag(items, HT("RASTER_Draw2Black")).value_or(0);
    if (m_draw_to_black == 1) {
      m_convert_color = {0, 0, 0};
    } else {
      for (std::size_t k = 0; k < kRowKeys.size(); ++k) {
        const auto flag = item_flag(items, kRowKeys[k].flag);
        // A row without a flag is turned off, and its compare and swap colours keep their earlier
        // values.
        if (!flag) {
          m_convert_color[k] = 0;
          continue;
        }
        m_convert_color[k] = *flag;
        if (const auto compare = item_value(items, kRowKeys[k].compare)) {
          m_compare_rgb[k] = rgb_of(*compare);
        } else {
          m_convert_color[k] = 0;
        }
        if (const auto swap = item_value(items, kRowKeys[k].swap)) {
          // A swap value equal to kWhite is stored as a default Raster_RGB instead of being split
          // by rgb_of.
          m_swap_rgb[k] = *swap == kWhite ? Raster_RGB{} : rgb_of(*swap);
        } else {
          m_convert_color[k] = 0;
        }
      }
    }
    // With neither draw-to-black nor any live row, substitution as a whole is turned off.
    // begin_picture then returns before its lookup work.
    if (m_draw_to_black == 0 && m_convert_color == std::array<std::int32_t, 3>{0, 0, 0}) {
      m_change_color = 0;
    }
  } else {
    // The compare and swap colours are left as they were. No row can use them while every
    // m_convert_color entry is 0.
    m_draw_to_black = 0;
    m_convert_color = {0, 0, 0};
  }

  read_into(items, HT("Device_ID"), m_device_id);
  read_into(items, HT("PaperKindMode_mk_color"), m_paper_kind_mode[paper_kind_mk_color]);
  read_into(items, HT("PaperKindMode_mk_mono"), m_paper_kind_mode[paper_kind_mk_mono]);
  read_into(items, HT("PaperKindMode_pk_color"), m_paper_kind_mode[paper_kind_pk_color]);
  read_into(items, HT("PaperKindMode_pk_mono"), m_paper_kind_mode[paper_kind_pk_mono]);
  read_into(items, HT("ColorCorrectMode"), m_color_correct_mode);
  read_into(items, HT("CartrigeOpt"), m_cartrige_opt);
  read_into(items, HT("Color4Mode"), m_color4_mode);
  // Each setting is read from its 360 key, then its 720 key, in table order. Absent items keep
  // their earlier values.
  for (const Per_Resolution_Keys& keys : kPerResolutionKeys) {
    read_into(items, keys.key_360, m_settings_360[keys.setting]);
    read_into(items, keys.key_720, m_settings_720[keys.setting]);
  }

  // The engine folder comes from the running program's path, not from the definition.
  // begin_picture loads the engine library from this folder.
  lindram::device::set_engine_folder(engine_folder_of(host_program_name()));
  // The output channel is configured only after m_definition holds the new definition.
  m_plotter_io->configure_output(m_definition);
  spd_initialize_palette();
}
