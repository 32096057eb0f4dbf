// A plotter definition: what the host holds of one plotter configuration.
#pragma once

#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_object.h"
#include "platform/corra/zr_palette.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_bidi_capabilities.h"
#include "platform/morvane/zr_bidi_configuration.h"
#include "platform/morvane/zr_meta_capabilities.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_validator.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/win/types.h"

class ZR_Plotter_Class_Factory;

class MORVANE_API ZR_Plotter_Definition : public ZR_Object {
 public:
  ~ZR_Plotter_Definition() override;

  virtual ZR_Smart_Pointer<ZR_Meta_Capabilities> get_meta_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_Plotter_Capabilities> get_plotter_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_Bidi_Capabilities> get_bidi_capabilities() const = 0;
  virtual ZR_Smart_Pointer<ZR_Plotter_Configuration> get_plotter_configuration() const = 0;
  virtual ZR_Smart_Pointer<ZR_Bidi_Configuration> get_bidi_configuration() const = 0;
  virtual ZR_Smart_Pointer<ZR_Plotter_Validator> get_plotter_validator() const = 0;
  virtual ZR_Smart_Pointer<ZR_Plotter_Class_Factory> get_class_factory() const = 0;
  virtual ZR_Smart_Pointer<ZR_Shoebox> get_shoebox() const = 0;
  virtual ZR_Smart_Pointer<ZR_Error_Handler> get_error_handler() const = 0;
  // These three take over the object passed (null clears).
  virtual void set_meta_capabilities(ZR_Meta_Capabilities* meta) = 0;
  virtual void set_plotter_capabilities(ZR_Plotter_Capabilities* caps) = 0;
  virtual void set_plotter_configuration(ZR_Plotter_Configuration* config) = 0;
  // Keeps a copy: the caller may delete what it passed. Throws the host's allocation error when
  // the copy cannot be made.
  virtual void set_shoebox(const ZR_Shoebox* shoebox) = 0;
  // Applies a device mode record the host kept for this configuration; true when taken.
  virtual bool DevmodeConfigure(const void* devmode, int size) = 0;
  virtual bool Custom_Config_UI_Available() = 0;
  // Runs the driver's own properties dialog over `parent`; true when the user confirmed it.
  virtual bool CustomConfigure(HWND parent) = 0;
  virtual bool Longplot_UI_Available() = 0;
  virtual bool LongplotUI(HWND parent) = 0;
  virtual bool get_driver_hints_helpfile(ZR_String& file, ZR_String& topic) = 0;
  // True when the device has colours of its own for `palette` and wrote them into it.
  virtual bool get_true_device_colors(ZR_Smart_Pointer<ZR_Palette> palette) const = 0;

 protected:
  ZR_Plotter_Definition() = default;
  ZR_Plotter_Definition(const ZR_Plotter_Definition&) = default;
};
