/*
 * Implements the standard plotter definition. The constructor keeps the error handler, and each
 * setter stores whatever the driver passes. Every optional feature answers empty or false. Meta
 * capabilities, capabilities and configuration are kept as the given pointer, but the shoebox goes
 * through morvane::copy_of first. The getters in the header return these members unchanged.
 */
#include "platform/morvane/zr_std_plotter_definition.h"

#include <utility>

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

ZR_Std_Plotter_Definition::ZR_Std_Plotter_Definition(ZR_Smart_Pointer<ZR_Error_Handler> handler)
    : m_error_handler(std::move(handler)) {}

ZR_Std_Plotter_Definition::~ZR_Std_Plotter_Definition() = default;

ZR_Smart_Pointer<ZR_Bidi_Capabilities> ZR_Std_Plotter_Definition::get_bidi_capabilities() const {
  // An empty braced return gives a default-constructed smart pointer; the two methods below answer
  // the same way.
  return {};
}

ZR_Smart_Pointer<ZR_Bidi_Configuration> ZR_Std_Plotter_Definition::get_bidi_configuration() const {
  return {};
}

ZR_Smart_Pointer<ZR_Plotter_Validator> ZR_Std_Plotter_Definition::get_plotter_validator() const {
  return {};
}

// Each setter replaces the part held before, and none checks what it is given.
void ZR_Std_Plotter_Definition::set_meta_capabilities(ZR_Meta_Capabilities* meta) { m_meta = meta; }

void ZR_Std_Plotter_Definition::set_plotter_capabilities(ZR_Plotter_Capabilities* caps) {
  m_caps = caps;
}

void ZR_Std_Plotter_Definition::set_plotter_configuration(ZR_Plotter_Configuration* config) {
  m_config = config;
}

void ZR_Std_Plotter_Definition::set_shoebox(const ZR_Shoebox* shoebox) {
  // The const argument goes through morvane::copy_of, labelled with this method's name, instead of
  // being stored as given.
  m_shoebox = morvane::copy_of(shoebox, HT("ZR_Std_Plotter_Definition::set_shoebox"));
}

bool ZR_Std_Plotter_Definition::DevmodeConfigure(const void*, int) { return false; }

bool ZR_Std_Plotter_Definition::Custom_Config_UI_Available() { return false; }

bool ZR_Std_Plotter_Definition::CustomConfigure(HWND) { return false; }

bool ZR_Std_Plotter_Definition::Longplot_UI_Available() { return false; }

bool ZR_Std_Plotter_Definition::LongplotUI(HWND) { return false; }

bool ZR_Std_Plotter_Definition::get_driver_hints_helpfile(ZR_String& file, ZR_String& topic) {
  // Both are cleared before answering false, so a caller that reuses its strings is not left with
  // earlier text.
  file.clear();
  topic.clear();
  return false;
}

// The palette is accepted and left untouched; false tells the caller there are no true device
// colours.
bool ZR_Std_Plotter_Definition::get_true_device_colors(ZR_Smart_Pointer<ZR_Palette>) const {
  return false;
}
