#pragma once

#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"

// The resolution, colour and memory entry the definition's configuration points at, or none
// when the configuration, the capabilities or the entry itself is missing.
inline ZR_Smart_Pointer<ZR_ResColorMem> configured_res_color_mem_entry(
    const ZR_Plotter_Definition& definition) {
  const auto configuration = definition.get_plotter_configuration();
  const auto capabilities = definition.get_plotter_capabilities();
  const auto rcm_configuration =
      configuration ? configuration->get_res_color_mem_configuration() : nullptr;
  const auto rcm_capabilities =
      capabilities ? capabilities->get_res_color_mem_capabilities() : nullptr;
  if (!rcm_configuration || !rcm_capabilities) return nullptr;
  return rcm_capabilities->get_entry(rcm_configuration->get_current_index());
}
