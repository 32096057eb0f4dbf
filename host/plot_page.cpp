/*
 * Derives the renderer's page window from the configured media's printable bounds and current
 * resolution, first turning millimetre bounds into device pixels, then rounding each edge before
 * taking the differences.
 */
#include "host/plot_page.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_media_description.h"
#include "platform/morvane/zr_media_size.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"

namespace lindram::host {
namespace {

constexpr float millimetres_per_inch = 25.4f;

// Exact for every float: the sum is formed in double.
int64_t nearest_pixel(float v) { return static_cast<int64_t>(std::floor(double{v} + 0.5)); }

// Edges 0.4 and 100.6 round to 0 and 101, giving 101; a high edge below the low one gives 0, and
// larger extents stop at the int32 maximum.
int32_t extent(float low, float high) {
  const int64_t pixels = nearest_pixel(high) - nearest_pixel(low);
  return static_cast<int32_t>(std::clamp<int64_t>(pixels, 0, std::numeric_limits<int32_t>::max()));
}

// Any missing capability, media size or description falls back to millimetres.
bool bounds_in_millimetres(const ZR_Plotter_Definition& definition,
                           const ZR_Media_Configuration& media) {
  const auto capabilities = definition.get_plotter_capabilities();
  const auto offered = capabilities ? capabilities->get_media_capabilities() : nullptr;
  const auto size =
      offered ? offered->find_media_size(media.get_media_size_name().c_str()) : nullptr;
  const auto description =
      size ? offered->get_media_descriptions().find(size->get_description_name().c_str()) : nullptr;
  return description ? description->get_units_flag() : true;
}

}  // namespace

Window plot_page(const ZR_Plotter_Definition& definition) {
  const auto configuration = definition.get_plotter_configuration();
  const auto media = configuration ? configuration->get_media_configuration() : nullptr;
  const auto rcm = configuration ? configuration->get_res_color_mem_configuration() : nullptr;
  const auto settings = rcm ? rcm->get_current_settings() : nullptr;
  if (!media || !settings) return {};
  float x_min = 0.0f;
  float x_max = 0.0f;
  float y_min = 0.0f;
  float y_max = 0.0f;
  media->get_printable_bounds(x_min, x_max, y_min, y_max);
  const bool millimetres = bounds_in_millimetres(definition, *media);
  if (millimetres) {
    float rx = 0.0f;
    float ry = 0.0f;
    settings->get_resolution(rx, ry);
    // In single precision, as a device converts: 210 mm at 300 dpi gives 210 / 25.4 * 300 ≈
    // 2480.3, which rounds to 2480.
    x_min = x_min / millimetres_per_inch * rx;
    x_max = x_max / millimetres_per_inch * rx;
    y_min = y_min / millimetres_per_inch * ry;
    y_max = y_max / millimetres_per_inch * ry;
  }
  // The third field is true when the bounds were already pixels.
  return {extent(x_min, x_max), extent(y_min, y_max), !millimetres};
}

}  // namespace lindram::host
