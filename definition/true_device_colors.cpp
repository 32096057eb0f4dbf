// The device colours a finished plotter definition tells the host: black alone on a bitonal
// entry.
#include "definition/rasterpldef.h"
#include "platform/corra/zr_palette.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem.h"

namespace {

constexpr int kBitonal = 2;

}  // namespace

bool ZR_RASTER_Plotter_Definition::get_true_device_colors(
    ZR_Smart_Pointer<ZR_Palette> palette) const {
  if (!palette) return false;
  const auto capabilities = get_plotter_capabilities();
  if (!capabilities) return false;
  const auto rcm_capabilities = capabilities->get_res_color_mem_capabilities();
  if (!rcm_capabilities) return false;

  const auto configuration = get_plotter_configuration();
  const auto rcm_configuration =
      configuration ? configuration->get_res_color_mem_configuration() : nullptr;
  if (!rcm_configuration) return false;
  // A configuration whose current index names no entry has no device colours to tell.
  const auto entry = rcm_capabilities->get_entry(rcm_configuration->get_current_index());
  if (!entry || entry->get_color_system() != kBitonal) return false;

  palette->set_entry(0, 0xFF000000u);  // opaque black
  return true;
}
