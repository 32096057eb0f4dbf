// The host's plotter definition. A new one holds the error handler and nothing else: no class
// factory, meta capabilities, capabilities, configuration or shoebox; drivers set them.
#pragma once

#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_definition.h"

class MORVANE_API ZR_Std_Plotter_Definition : public ZR_Plotter_Definition {
 public:
  explicit ZR_Std_Plotter_Definition(ZR_Smart_Pointer<ZR_Error_Handler> handler);
  ZR_Std_Plotter_Definition(const ZR_Std_Plotter_Definition&) = delete;
  ZR_Std_Plotter_Definition& operator=(const ZR_Std_Plotter_Definition&) = delete;
  ~ZR_Std_Plotter_Definition() override;

  // ZR_Plotter_Definition
  ZR_Smart_Pointer<ZR_Meta_Capabilities> get_meta_capabilities() const override { return m_meta; }
  ZR_Smart_Pointer<ZR_Plotter_Capabilities> get_plotter_capabilities() const override {
    return m_caps;
  }
  // The standard definition has no two-way communication and no validator: these are empty.
  ZR_Smart_Pointer<ZR_Bidi_Capabilities> get_bidi_capabilities() const override;
  ZR_Smart_Pointer<ZR_Plotter_Configuration> get_plotter_configuration() const override {
    return m_config;
  }
  ZR_Smart_Pointer<ZR_Bidi_Configuration> get_bidi_configuration() const override;
  ZR_Smart_Pointer<ZR_Plotter_Validator> get_plotter_validator() const override;
  ZR_Smart_Pointer<ZR_Plotter_Class_Factory> get_class_factory() const override { return m_cf; }
  ZR_Smart_Pointer<ZR_Shoebox> get_shoebox() const override { return m_shoebox; }
  ZR_Smart_Pointer<ZR_Error_Handler> get_error_handler() const override { return m_error_handler; }
  void set_meta_capabilities(ZR_Meta_Capabilities* meta) override;
  void set_plotter_capabilities(ZR_Plotter_Capabilities* caps) override;
  void set_plotter_configuration(ZR_Plotter_Configuration* config) override;
  void set_shoebox(const ZR_Shoebox* shoebox) override;
  // The standard definition takes no device mode, has no dialogs and no help: all false.
  bool DevmodeConfigure(const void* devmode, int size) override;
  bool Custom_Config_UI_Available() override;
  bool CustomConfigure(HWND parent) override;
  bool Longplot_UI_Available() override;
  bool LongplotUI(HWND parent) override;
  // Empties both texts.
  bool get_driver_hints_helpfile(ZR_String& file, ZR_String& topic) override;
  bool get_true_device_colors(ZR_Smart_Pointer<ZR_Palette> palette) const override;

 protected:
  ZR_Smart_Pointer<ZR_Plotter_Class_Factory> m_cf;

 private:
  ZR_Smart_Pointer<ZR_Error_Handler> m_error_handler;
  ZR_Smart_Pointer<ZR_Meta_Capabilities> m_meta;
  ZR_Smart_Pointer<ZR_Plotter_Capabilities> m_caps;
  ZR_Smart_Pointer<ZR_Plotter_Configuration> m_config;
  ZR_Smart_Pointer<ZR_Shoebox> m_shoebox;
};
