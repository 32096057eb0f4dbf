// How a plotter is configured, in six parts.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_init_term_configuration.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_pen_configuration.h"
#include "platform/morvane/zr_plotter_io_configuration.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"

class MORVANE_API ZR_Plotter_Configuration : public ZR_Object {
 public:
  ~ZR_Plotter_Configuration() override;

  virtual ZR_Smart_Pointer<ZR_Media_Configuration> get_media_configuration() const = 0;
  virtual ZR_Smart_Pointer<ZR_Plotter_IO_Configuration> get_io_configuration() const = 0;
  virtual ZR_Smart_Pointer<ZR_ResColorMem_Configuration> get_res_color_mem_configuration()
      const = 0;
  virtual ZR_Smart_Pointer<ZR_InitTerm_Configuration> get_init_term_configuration() const = 0;
  virtual ZR_Smart_Pointer<ZR_Pen_Configuration> get_phys_pen_configuration() const = 0;
  virtual ZR_Smart_Pointer<ZR_Custom_Configurations> get_custom_configuration() const = 0;
  // Whether the configuration has been checked against the capabilities, and whether it is the
  // capabilities' default configuration.
  virtual bool get_validated() const = 0;
  virtual bool get_default() const = 0;

  // Each keeps its own copy of the object passed (null clears the part); a copy that cannot be
  // allocated throws the host's allocation error and leaves the part as it was.
  virtual void set_media_configuration(const ZR_Media_Configuration* cfg) = 0;
  virtual void set_io_configuration(const ZR_Plotter_IO_Configuration* cfg) = 0;
  virtual void set_res_color_mem_configuration(const ZR_ResColorMem_Configuration* cfg) = 0;
  virtual void set_init_term_configuration(const ZR_InitTerm_Configuration* cfg) = 0;
  virtual void set_phys_pen_configuration(const ZR_Pen_Configuration* cfg) = 0;
  virtual void set_custom_configuration(const ZR_Custom_Configurations* cfg) = 0;

  // An independent copy of every part; null when it cannot be allocated.
  virtual ZR_Plotter_Configuration* clone() const = 0;

 protected:
  ZR_Plotter_Configuration() = default;
  ZR_Plotter_Configuration(const ZR_Plotter_Configuration&) = default;
};
