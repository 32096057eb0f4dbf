// What a plotter can do, in eight parts.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_custom_capabilities.h"
#include "platform/morvane/zr_init_term_capabilities.h"
#include "platform/morvane/zr_linetype_capabilities.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_pen_capabilities.h"
#include "platform/morvane/zr_plotter_io_capabilities.h"
#include "platform/morvane/zr_raster_capabilities.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"

class MORVANE_API ZR_Plotter_Capabilities : public ZR_Object {
 public:
  ~ZR_Plotter_Capabilities() override;

  virtual ZR_Smart_Pointer<ZR_Media_Capabilities> get_media_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_Plotter_IO_Capabilities> get_io_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_Pen_Capabilities> get_phys_pen_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_Raster_Capabilities> get_raster_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_Linetype_Capabilities> get_linetype_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_ResColorMem_Capabilities> get_res_color_mem_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_InitTerm_Capabilities> get_init_term_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_Custom_Capabilities> get_custom_capabilities() const = 0;

  // Each keeps its own copy of the object passed (null clears the part); a copy that cannot be
  // allocated throws the host's allocation error and leaves the part as it was.
  virtual void set_media_capabilities(const ZR_Media_Capabilities* caps) = 0;
  virtual void set_io_capabilities(const ZR_Plotter_IO_Capabilities* caps) = 0;
  virtual void set_phys_pen_capabilities(const ZR_Pen_Capabilities* caps) = 0;
  virtual void set_raster_capabilities(const ZR_Raster_Capabilities* caps) = 0;
  virtual void set_linetype_capabilities(const ZR_Linetype_Capabilities* caps) = 0;
  virtual void set_res_color_mem_capabilities(const ZR_ResColorMem_Capabilities* caps) = 0;
  virtual void set_init_term_capabilities(const ZR_InitTerm_Capabilities* caps) = 0;
  virtual void set_custom_capabilities(const ZR_Custom_Capabilities* caps) = 0;

  // An independent copy of every part; null when it cannot be allocated.
  virtual ZR_Plotter_Capabilities* clone() const = 0;

 protected:
  ZR_Plotter_Capabilities() = default;
  ZR_Plotter_Capabilities(const ZR_Plotter_Capabilities&) = default;
};
