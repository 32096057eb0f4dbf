/*
 * Holds the eight capability parts of a plotter behind smart pointers. The copy constructor and
 * every setter fill a part only through morvane::copy_of, each call tagged with the calling
 * function's name. clone hands the whole derived object to morvane::clone_or_null. The getters in
 * the header return the stored smart pointers without any copy_of call, so only the setters and
 * the copy constructor pass through the copy helper.
 */
#include "platform/morvane/zr_std_plotter_capabilities.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

// The base part is built first, then the eight parts. C++ runs these initialisers in the order the
// class declares the members. If any copy_of call throws, the members already built are destroyed
// and no object results.
ZR_Std_Plotter_Capabilities::ZR_Std_Plotter_Capabilities(const ZR_Std_Plotter_Capabilities& other)
    : ZR_Plotter_Capabilities(other),
      m_media(morvane::copy_of(other.m_media.get(),
                               HT("ZR_Std_Plotter_Capabilities::ZR_Std_Plotter_Capabilities"))),
      m_io(morvane::copy_of(other.m_io.get(),
                            HT("ZR_Std_Plotter_Capabilities::ZR_Std_Plotter_Capabilities"))),
      m_pen(morvane::copy_of(other.m_pen.get(),
                             HT("ZR_Std_Plotter_Capabilities::ZR_Std_Plotter_Capabilities"))),
      m_raster(morvane::copy_of(other.m_raster.get(),
                                HT("ZR_Std_Plotter_Capabilities::ZR_Std_Plotter_Capabilities"))),
      m_linetype(morvane::copy_of(other.m_linetype.get(),
                                  HT("ZR_Std_Plotter_Capabilities::ZR_Std_Plotter_Capabilities"))),
      m_res_color_mem(
          morvane::copy_of(other.m_res_color_mem.get(),
                           HT("ZR_Std_Plotter_Capabilities::ZR_Std_Plotter_Capabilities"))),
      m_init_term(morvane::copy_of(other.m_init_term.get(),
                                   HT("ZR_Std_Plotter_Capabilities::ZR_Std_Plotter_Capabilities"))),
      m_custom(morvane::copy_of(other.m_custom.get(),
                                HT("ZR_Std_Plotter_Capabilities::ZR_Std_Plotter_Capabilities"))) {}

ZR_Std_Plotter_Capabilities::~ZR_Std_Plotter_Capabilities() = default;

// Each setter overwrites its part with the smart pointer that copy_of makes from caps, tagged with
// the setter's own name; the seven setters below follow the same pattern.
void ZR_Std_Plotter_Capabilities::set_media_capabilities(const ZR_Media_Capabilities* caps) {
  m_media = morvane::copy_of(caps, HT("ZR_Std_Plotter_Capabilities::set_media_capabilities"));
}

void ZR_Std_Plotter_Capabilities::set_io_capabilities(const ZR_Plotter_IO_Capabilities* caps) {
  m_io = morvane::copy_of(caps, HT("ZR_Std_Plotter_Capabilities::set_io_capabilities"));
}

void ZR_Std_Plotter_Capabilities::set_phys_pen_capabilities(const ZR_Pen_Capabilities* caps) {
  m_pen = morvane::copy_of(caps, HT("ZR_Std_Plotter_Capabilities::set_phys_pen_capabilities"));
}

void ZR_Std_Plotter_Capabilities::set_raster_capabilities(const ZR_Raster_Capabilities* caps) {
  m_raster = morvane::copy_of(caps, HT("ZR_Std_Plotter_Capabilities::set_raster_capabilities"));
}

void ZR_Std_Plotter_Capabilities::set_linetype_capabilities(const ZR_Linetype_Capabilities* caps) {
  m_linetype = morvane::copy_of(caps, HT("ZR_Std_Plotter_Capabilities::set_linetype_capabilities"));
}

void ZR_Std_Plotter_Capabilities::set_res_color_mem_capabilities(
    const ZR_ResColorMem_Capabilities* caps) {
  m_res_color_mem =
      morvane::copy_of(caps, HT("ZR_Std_Plotter_Capabilities::set_res_color_mem_capabilities"));
}

void ZR_Std_Plotter_Capabilities::set_init_term_capabilities(const ZR_InitTerm_Capabilities* caps) {
  m_init_term =
      morvane::copy_of(caps, HT("ZR_Std_Plotter_Capabilities::set_init_term_capabilities"));
}

void ZR_Std_Plotter_Capabilities::set_custom_capabilities(const ZR_Custom_Capabilities* caps) {
  m_custom = morvane::copy_of(caps, HT("ZR_Std_Plotter_Capabilities::set_custom_capabilities"));
}

// Declared to return the base type, while clone_or_null receives *this as the derived
// ZR_Std_Plotter_Capabilities.
ZR_Plotter_Capabilities* ZR_Std_Plotter_Capabilities::clone() const {
  return morvane::clone_or_null(*this);
}
