/*
 * Holds six configuration parts plus two flags, m_validated and m_default. The copy constructor
 * rebuilds each part through morvane::copy_of and copies both flags as they are. Every part setter
 * replaces its part with a copy_of result tagged with the setter's own name, and clone defers to
 * morvane::clone_or_null.
 */
#include "platform/morvane/zr_std_plotter_configuration.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

// C++ runs these initialisers in the order the class declares the members; if a copy_of call
// throws, the parts already built are destroyed and no object results.
ZR_Std_Plotter_Configuration::ZR_Std_Plotter_Configuration(
    const ZR_Std_Plotter_Configuration& other)
    : ZR_Plotter_Configuration(other),
      m_media(morvane::copy_of(other.m_media.get(),
                               HT("ZR_Std_Plotter_Configuration::ZR_Std_Plotter_Configuration"))),
      m_io(morvane::copy_of(other.m_io.get(),
                            HT("ZR_Std_Plotter_Configuration::ZR_Std_Plotter_Configuration"))),
      m_res_color_mem(
          morvane::copy_of(other.m_res_color_mem.get(),
                           HT("ZR_Std_Plotter_Configuration::ZR_Std_Plotter_Configuration"))),
      m_init_term(
          morvane::copy_of(other.m_init_term.get(),
                           HT("ZR_Std_Plotter_Configuration::ZR_Std_Plotter_Configuration"))),
      m_pen(morvane::copy_of(other.m_pen.get(),
                             HT("ZR_Std_Plotter_Configuration::ZR_Std_Plotter_Configuration"))),
      m_custom(morvane::copy_of(other.m_custom.get(),
                                HT("ZR_Std_Plotter_Configuration::ZR_Std_Plotter_Configuration"))),
      m_validated(other.m_validated),
      m_default(other.m_default) {}

ZR_Std_Plotter_Configuration::~ZR_Std_Plotter_Configuration() = default;

// This is the pattern for all six setters: the argument is read through copy_of, and the stored
// part is replaced by the result.
void ZR_Std_Plotter_Configuration::set_media_configuration(const ZR_Media_Configuration* cfg) {
  m_media = morvane::copy_of(cfg, HT("ZR_Std_Plotter_Configuration::set_media_configuration"));
}

void ZR_Std_Plotter_Configuration::set_io_configuration(const ZR_Plotter_IO_Configuration* cfg) {
  m_io = morvane::copy_of(cfg, HT("ZR_Std_Plotter_Configuration::set_io_configuration"));
}

void ZR_Std_Plotter_Configuration::set_res_color_mem_configuration(
    const ZR_ResColorMem_Configuration* cfg) {
  m_res_color_mem =
      morvane::copy_of(cfg, HT("ZR_Std_Plotter_Configuration::set_res_color_mem_configuration"));
}

void ZR_Std_Plotter_Configuration::set_init_term_configuration(
    const ZR_InitTerm_Configuration* cfg) {
  m_init_term =
      morvane::copy_of(cfg, HT("ZR_Std_Plotter_Configuration::set_init_term_configuration"));
}

// The setter is named phys_pen, matching the capabilities class, while the member it fills is
// m_pen.
void ZR_Std_Plotter_Configuration::set_phys_pen_configuration(const ZR_Pen_Configuration* cfg) {
  m_pen = morvane::copy_of(cfg, HT("ZR_Std_Plotter_Configuration::set_phys_pen_configuration"));
}

void ZR_Std_Plotter_Configuration::set_custom_configuration(const ZR_Custom_Configurations* cfg) {
  m_custom = morvane::copy_of(cfg, HT("ZR_Std_Plotter_Configuration::set_custom_configuration"));
}

// Declared to return the base type; clone_or_null receives *this as ZR_Std_Plotter_Configuration.
ZR_Plotter_Configuration* ZR_Std_Plotter_Configuration::clone() const {
  return morvane::clone_or_null(*this);
}
