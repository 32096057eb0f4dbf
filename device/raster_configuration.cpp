// establish_configuration: resolution, printable area, raster and band sizes, the dot callback
// and the renderer options.
#include <algorithm>
#include <cstdint>

#include "definition/driver_error.h"
#include "definition/rasterpldef.h"
#include "device/float_to_nearest_int.h"
#include "device/raster.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_media_description.h"
#include "platform/morvane/zr_media_size.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/release/host_release.h"

using lindram::device::float_to_nearest_int;
using lindram::driver::kRevisionRaster;
using lindram::driver::kUnexpectedNull;

namespace {

// Converts millimetre printable bounds to dots when the media description carries its units flag.
constexpr float kMillimetresPerInch = 25.4f;
// Resolutions above 400 dots get the over-400-dpi dot action; exactly 400 keeps the ordinary one.
constexpr std::int32_t kLowResolutionDots = 400;
// Used when the description has no units flag; the bounds are then taken as dots unchanged.
constexpr std::int32_t kDotsWithoutResolution = 100;
// A dpi of exactly 360 picks m_settings_360; any other value picks m_settings_720.
constexpr std::int32_t kSettings360 = 360;
// Bitonal rows: set bits drawn on a coloured page, or on black.
constexpr std::int32_t kBitonalOnColor = 3;
constexpr std::int32_t kBitonalOnBlack = 1;

// Every missing object in the configuration walk raises this one unexpected-null error.
[[noreturn]] void fail_null() {
  lindram::driver::throw_error(kUnexpectedNull, HT("RASTER_Driver::establish_configuration"),
                               HT("raster"), kRevisionRaster);
}

// The difference of two rounded edges, less one when asked, kept where the sizes built on it
// still fit 32 bits.
std::int32_t extent(float low, float high, bool less_one) {
  // The rounded edges are subtracted in 64 bits so that large values cannot overflow. Example: low
  // 10 and high 4810 give 4800, or 4799 with less_one.
  std::int64_t size = std::int64_t{float_to_nearest_int(high)} - float_to_nearest_int(low);
  if (less_one) --size;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      size, -lindram::device::nearest_int_limit, lindram::device::nearest_int_limit));
}

}  // namespace

// m_definition is dereferenced here without a check, so set_plotter_definition must come first.
// The walk goes from configuration and capabilities down to the media size, its description and
// then the resolution entry, and each missing link throws.
std::int32_t RASTER_Driver::establish_configuration() {
  const auto configuration = m_definition->get_plotter_configuration();
  const auto capabilities = m_definition->get_plotter_capabilities();
  if (!configuration || !capabilities) fail_null();
  const auto media_configuration = configuration->get_media_configuration();
  const auto media_capabilities = capabilities->get_media_capabilities();
  if (!media_configuration || !media_capabilities) fail_null();
  const auto media_size =
      media_capabilities->find_media_size(media_configuration->get_media_size_name().c_str());
  if (!media_size) fail_null();

  const auto description =
      media_capabilities->get_media_descriptions().find(media_size->get_description_name().c_str());
  if (!description) fail_null();
  // The units flag decides below whether the printable bounds are scaled by the configured
  // resolution or used as they stand.
  m_use_caps_resolution = description->get_units_flag();

  const auto rcm_capabilities = capabilities->get_res_color_mem_capabilities();
  const auto rcm_configuration = configuration->get_res_color_mem_configuration();
  if (!rcm_capabilities || !rcm_configuration) fail_null();

  float a0 = 0.0f;
  float a1 = 0.0f;
  float a2 = 0.0f;
  float a3 = 0.0f;
  media_configuration->get_printable_bounds(a0, a1, a2, a3);
  if (m_use_caps_resolution) {
    // A configured entry or resolution the capabilities do not have is as missing as the
    // objects above.
    const auto entry = rcm_capabilities->get_entry(rcm_configuration->get_current_index());
    float rx = 0.0f;
    float ry = 0.0f;
    if (!entry || !entry->get_resolution(rcm_configuration->get_resolution_index(), rx, ry)) {
      fail_null();
    }
    // The dpi comes from the horizontal resolution alone, truncated. Example: rx 720 and a right
    // bound of 254 mm give m_dpi 720 and an x maximum of 7200 dots.
    m_dpi = float_to_nearest_int(std::trunc(rx));
    m_printable_area = {a0 / kMillimetresPerInch * rx, a1 / kMillimetresPerInch * rx,
                        a2 / kMillimetresPerInch * ry, a3 / kMillimetresPerInch * ry};
  } else {
    m_dpi = kDotsWithoutResolution;
    m_printable_area = {a0, a1, a2, a3};
  }

  // One is taken off only when a resolution is used. Example: x from 0 to 7200 dots gives width
  // 7199, so m_band_width is 7200 and m_raster_width is 7209; y from 0 to 4800 gives
  // m_raster_height 4800.
  const std::int32_t width =
      extent(m_printable_area[0], m_printable_area[1], m_use_caps_resolution);
  const std::int32_t height =
      extent(m_printable_area[2], m_printable_area[3], m_use_caps_resolution);
  m_band_width = width + 1;
  m_raster_width = width + 10;
  m_raster_height = height + 1;

  if (m_dpi > kLowResolutionDots) {
    set_action(zr_action::dci_dot, &raster_plotter_draw_over400dpi_dci_dot);
  } else {
    set_action(zr_action::dci_dot, &raster_plotter_draw_dci_dot);
  }
  // The pattern scale is half the dpi, so 720 dpi gives 360.
  m_current_options.set_pattern_scale(static_cast<float>(m_dpi) * 0.5f);
  if constexpr (lindram::release::fat_dots_off) m_plotter_options.set_fat_dots_as_squares(false);
  m_current_options.set_color_system(m_color_system);
  if constexpr (lindram::release::window_size_on_establish) {
    m_current_options.set_window_size(ZR_Int_XY{m_raster_width, m_raster_height});
  }
  if (m_color_system == ZR_COLOR_BITONAL) {
    // Only the low 24 bits, the colour, are tested: a black background gets format 1 and any other
    // colour format 3.
    m_current_options.set_bitonal_format((m_background_color & 0x00FFFFFF) != 0 ? kBitonalOnColor
                                                                                : kBitonalOnBlack);
  }
  // The chosen array is copied, so later changes to m_settings_360 or m_settings_720 reach
  // m_settings only at the next call.
  m_settings = m_dpi == kSettings360 ? m_settings_360 : m_settings_720;
  return 0;
}
