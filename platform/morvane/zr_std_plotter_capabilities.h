// The host's plotter capabilities. A new one holds no parts; drivers create and set them.
#pragma once

#include "platform/morvane/zr_plotter_capabilities.h"

// Standard implementation of the plotter-capabilities interface: each of the eight parts has an
// inline getter returning its stored smart pointer and an out-of-line setter.
class MORVANE_API ZR_Std_Plotter_Capabilities : public ZR_Plotter_Capabilities {
 public:
  // Leaves all eight smart pointers default-constructed; drivers fill them afterwards through the
  // setters.
  ZR_Std_Plotter_Capabilities() = default;
  // Copies every part.
  ZR_Std_Plotter_Capabilities(const ZR_Std_Plotter_Capabilities& other);
  // Copy assignment is deleted, so duplicates come only from the copy constructor or clone.
  ZR_Std_Plotter_Capabilities& operator=(const ZR_Std_Plotter_Capabilities&) = delete;
  ~ZR_Std_Plotter_Capabilities() override;

  // ZR_Plotter_Capabilities
  ZR_Smart_Pointer<ZR_Media_Capabilities> get_media_capabilities() const override {
    // Each getter returns its stored smart pointer by value and never calls copy_of, unlike the
    // setters.
    return m_media;
  }
  ZR_Smart_Pointer<ZR_Plotter_IO_Capabilities> get_io_capabilities() const override { return m_io; }
  ZR_Smart_Pointer<ZR_Pen_Capabilities> get_phys_pen_capabilities() const override { return m_pen; }
  ZR_Smart_Pointer<ZR_Raster_Capabilities> get_raster_capabilities() const override {
    return m_raster;
  }
  ZR_Smart_Pointer<ZR_Linetype_Capabilities> get_linetype_capabilities() const override {
    return m_linetype;
  }
  ZR_Smart_Pointer<ZR_ResColorMem_Capabilities> get_res_color_mem_capabilities() const override {
    return m_res_color_mem;
  }
  ZR_Smart_Pointer<ZR_InitTerm_Capabilities> get_init_term_capabilities() const override {
    return m_init_term;
  }
  ZR_Smart_Pointer<ZR_Custom_Capabilities> get_custom_capabilities() const override {
    return m_custom;
  }
  void set_media_capabilities(const ZR_Media_Capabilities* caps) override;
  void set_io_capabilities(const ZR_Plotter_IO_Capabilities* caps) override;
  void set_phys_pen_capabilities(const ZR_Pen_Capabilities* caps) override;
  void set_raster_capabilities(const ZR_Raster_Capabilities* caps) override;
  void set_linetype_capabilities(const ZR_Linetype_Capabilities* caps) override;
  void set_res_color_mem_capabilities(const ZR_ResColorMem_Capabilities* caps) override;
  void set_init_term_capabilities(const ZR_InitTerm_Capabilities* caps) override;
  void set_custom_capabilities(const ZR_Custom_Capabilities* caps) override;
  // Returns the base type ZR_Plotter_Capabilities, so a caller that needs the standard type must
  // cast.
  ZR_Plotter_Capabilities* clone() const override;

 private:
  // The eight parts in this order; the copy constructor lists its initialisers in the same order.
  ZR_Smart_Pointer<ZR_Media_Capabilities> m_media;
  ZR_Smart_Pointer<ZR_Plotter_IO_Capabilities> m_io;
  ZR_Smart_Pointer<ZR_Pen_Capabilities> m_pen;
  ZR_Smart_Pointer<ZR_Raster_Capabilities> m_raster;
  ZR_Smart_Pointer<ZR_Linetype_Capabilities> m_linetype;
  ZR_Smart_Pointer<ZR_ResColorMem_Capabilities> m_res_color_mem;
  ZR_Smart_Pointer<ZR_InitTerm_Capabilities> m_init_term;
  ZR_Smart_Pointer<ZR_Custom_Capabilities> m_custom;
};
