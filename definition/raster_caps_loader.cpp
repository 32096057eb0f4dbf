/*
 * Extends the host's capability loading: the base loader does all the reading, and only when it
 * reports success does this loader add one fixed input/output entry to the definition's
 * capabilities.
 */
#include "definition/raster_caps_loader.h"

#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_definition.h"

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader() = default;

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler> handler)
    : QV_DRC_Caps_Loader(handler) {}

RASTER_DRC_Caps_Loader::~RASTER_DRC_Caps_Loader() = default;

bool RASTER_DRC_Caps_Loader::Load(ZR_Smart_Pointer<ZR_Plotter_Definition> definition,
                                  Load_Policy policy) {
  // A failed load is passed back unchanged and nothing is added.
  const bool loaded = QV_DRC_Caps_Loader::Load(definition, policy);
  if (loaded) {
    // A successful load leaves capabilities with input/output capabilities behind.
    definition->get_plotter_capabilities()->get_io_capabilities()->add_io_entry(5, 4);
  }
  return loaded;
}
