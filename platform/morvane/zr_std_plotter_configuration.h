// The host's plotter configuration. A new one holds no parts; drivers create and set them.
#pragma once

#include "platform/morvane/zr_plotter_configuration.h"

// Holds one pointer for each configuration part, plus two flags. The overrides read and write
// those members; the two flag setters below are the only members outside the base interface.
class MORVANE_API ZR_Std_Plotter_Configuration : public ZR_Plotter_Configuration {
 public:
  ZR_Std_Plotter_Configuration() = default;
  // Copies every part.
  ZR_Std_Plotter_Configuration(const ZR_Std_Plotter_Configuration& other);
  // Assignment is deleted, so an existing configuration changes only through its setters.
  ZR_Std_Plotter_Configuration& operator=(const ZR_Std_Plotter_Configuration&) = delete;
  ~ZR_Std_Plotter_Configuration() override;

  // ZR_Plotter_Configuration
  ZR_Smart_Pointer<ZR_Media_Configuration> get_media_configuration() const override {
    // Each getter returns the stored member as it is; a part that no setter has filled comes back
    // empty.
    return m_media;
  }
  ZR_Smart_Pointer<ZR_Plotter_IO_Configuration> get_io_configuration() const override {
    return m_io;
  }
  ZR_Smart_Pointer<ZR_ResColorMem_Configuration> get_res_color_mem_configuration() const override {
    return m_res_color_mem;
  }
  ZR_Smart_Pointer<ZR_InitTerm_Configuration> get_init_term_configuration() const override {
    return m_init_term;
  }
  ZR_Smart_Pointer<ZR_Pen_Configuration> get_phys_pen_configuration() const override {
    return m_pen;
  }
  ZR_Smart_Pointer<ZR_Custom_Configurations> get_custom_configuration() const override {
    return m_custom;
  }
  // Both flags stay false until set_validated or set_default is called; the base interface only
  // reads them.
  bool get_validated() const override { return m_validated; }
  bool get_default() const override { return m_default; }
  void set_media_configuration(const ZR_Media_Configuration* cfg) override;
  void set_io_configuration(const ZR_Plotter_IO_Configuration* cfg) override;
  void set_res_color_mem_configuration(const ZR_ResColorMem_Configuration* cfg) override;
  void set_init_term_configuration(const ZR_InitTerm_Configuration* cfg) override;
  void set_phys_pen_configuration(const ZR_Pen_Configuration* cfg) override;
  void set_custom_configuration(const ZR_Custom_Configurations* cfg) override;
  ZR_Plotter_Configuration* clone() const override;

  // These are not overrides: only code holding this concrete type can change the flags, while
  // callers going through ZR_Plotter_Configuration can only read them.
  void set_validated(bool validated) { m_validated = validated; }
  void set_default(bool is_default) { m_default = is_default; }

 private:
  // There is one member per part, each paired with a getter and a setter above.
  ZR_Smart_Pointer<ZR_Media_Configuration> m_media;
  ZR_Smart_Pointer<ZR_Plotter_IO_Configuration> m_io;
  ZR_Smart_Pointer<ZR_ResColorMem_Configuration> m_res_color_mem;
  ZR_Smart_Pointer<ZR_InitTerm_Configuration> m_init_term;
  ZR_Smart_Pointer<ZR_Pen_Configuration> m_pen;
  ZR_Smart_Pointer<ZR_Custom_Configurations> m_custom;
  bool m_validated = false;
  bool m_default = false;
};
