/*
 * Builds the driver's plotter capabilities. A private factory creates each of the eight
 * sub-capabilities in turn, and a unique pointer holds each one. Only when all exist do the base's
 * setters receive them, inside a block that adds the constructor's name to the trail of any host
 * error. A failed creation throws error 100 naming the missing part, and the unique pointers free
 * the objects made before it.
 */
#include "definition/rasterplcaps.h"

#include <memory>

#include "definition/driver_error.h"
#include "definition/sub_object.h"
#include "platform/release/host_text.h"

using lindram::driver::create_private_factory;
using lindram::driver::create_sub_object;
using lindram::driver::hand_over_with_trail;
using lindram::driver::kRevisionRasterplcaps;

namespace {
constexpr const host_char* kConstructor =
    HT("ZR_RASTER_Plotter_Capabilities::ZR_RASTER_Plotter_Capabilities");
}  // namespace

ZR_RASTER_Plotter_Capabilities::ZR_RASTER_Plotter_Capabilities() {
  // The factory lives only for this constructor and is deleted when it returns.
  const auto factory = create_private_factory(kConstructor, kRevisionRasterplcaps);

  const auto sub = [&](auto creator, const host_char* detail) {
    return create_sub_object(*factory, creator, kConstructor, detail, kRevisionRasterplcaps);
  };
  const auto media = sub(&ZR_Plotter_Class_Factory::ZD_Create_Media_Capabilities, HT("pMediaCaps"));
  const auto io = sub(&ZR_Plotter_Class_Factory::ZD_Create_Plotter_IO_Capabilities, HT("pIOCaps"));
  const auto pens = sub(&ZR_Plotter_Class_Factory::ZD_Create_Pen_Capabilities, HT("pPhysPenCaps"));
  const auto raster =
      sub(&ZR_Plotter_Class_Factory::ZD_Create_Raster_Capabilities, HT("pRasterCaps"));
  const auto linetypes =
      sub(&ZR_Plotter_Class_Factory::ZD_Create_Linetype_Capabilities, HT("pLinetypeCaps"));
  const auto rcm =
      sub(&ZR_Plotter_Class_Factory::ZD_Create_ResColorMem_Capabilities, HT("pRCMCaps"));
  const auto init_term =
      sub(&ZR_Plotter_Class_Factory::ZD_Create_InitTerm_Capabilities, HT("pInitTermCaps"));
  const auto custom =
      sub(&ZR_Plotter_Class_Factory::ZD_Create_Custom_Capabilities, HT("pCustomCaps"));

  // Setting starts only once all eight exist, so a failed creation never leaves the base holding a
  // partial set.
  hand_over_with_trail(kConstructor, [&] {
    set_media_capabilities(media.get());
    set_io_capabilities(io.get());
    set_phys_pen_capabilities(pens.get());
    set_raster_capabilities(raster.get());
    set_linetype_capabilities(linetypes.get());
    set_res_color_mem_capabilities(rcm.get());
    set_init_term_capabilities(init_term.get());
    set_custom_capabilities(custom.get());
  });
}

ZR_RASTER_Plotter_Capabilities::~ZR_RASTER_Plotter_Capabilities() = default;
