/*
 * Builds the driver's plotter configuration in the same way. A private factory creates six
 * sub-configurations, and a unique pointer owns each one. They go to the base's setters only after
 * all of them exist, and the constructor's name is added to the trail of any host error those
 * setters throw.
 */
#include "definition/rasterplcfg.h"

#include <memory>

#include "definition/driver_error.h"
#include "definition/sub_object.h"
#include "platform/release/host_text.h"

using lindram::driver::create_private_factory;
using lindram::driver::create_sub_object;
using lindram::driver::hand_over_with_trail;
using lindram::driver::kRevisionRasterplcfg;

namespace {
constexpr const host_char* kConstructor =
    HT("ZR_RASTER_Plotter_Configuration::ZR_RASTER_Plotter_Configuration");
}  // namespace

ZR_RASTER_Plotter_Configuration::ZR_RASTER_Plotter_Configuration() {
  // Unlike the sub-object creations, a failed factory here reports the source name, not the
  // constructor, as its function text.
  const auto factory = create_private_factory(HT("rasterplcfg"), kRevisionRasterplcfg);

  const auto sub = [&](auto creator, const host_char* detail) {
    return create_sub_object(*factory, creator, kConstructor, detail, kRevisionRasterplcfg);
  };
  // A missing sub-configuration throws error 100 with its own detail text, for example pMediaCfg.
  const auto media = sub(&ZR_Plotter_Class_Factory::ZD_Create_Media_Configuration, HT("pMediaCfg"));
  const auto io = sub(&ZR_Plotter_Class_Factory::ZD_Create_Plotter_IO_Configuration, HT("pIOCfg"));
  const auto pens = sub(&ZR_Plotter_Class_Factory::ZD_Create_Pen_Configuration, HT("pPhysPenCfg"));
  const auto rcm =
      sub(&ZR_Plotter_Class_Factory::ZD_Create_ResColorMem_Configuration, HT("pRCMCfg"));
  const auto init_term =
      sub(&ZR_Plotter_Class_Factory::ZD_Create_InitTerm_Configuration, HT("pInitTermCfg"));
  const auto custom =
      sub(&ZR_Plotter_Class_Factory::ZD_Create_Custom_Configurations, HT("pCustomCfg"));

  hand_over_with_trail(kConstructor, [&] {
    set_media_configuration(media.get());
    set_io_configuration(io.get());
    set_phys_pen_configuration(pens.get());
    set_res_color_mem_configuration(rcm.get());
    set_init_term_configuration(init_term.get());
    set_custom_configuration(custom.get());
  });
}

ZR_RASTER_Plotter_Configuration::~ZR_RASTER_Plotter_Configuration() = default;
