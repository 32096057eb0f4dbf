// Which resolution/colour/memory entry of the capabilities is configured, which of that entry's
// resolutions, and the settings that follow from them.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_res_color_mem_settings.h"

class MORVANE_API ZR_ResColorMem_Configuration : public ZR_Object {
 public:
  // Entry 0, resolution 0, default settings (none when their allocation failed).
  ZR_ResColorMem_Configuration();
  ZR_ResColorMem_Configuration(const ZR_ResColorMem_Configuration& other);
  ZR_ResColorMem_Configuration& operator=(const ZR_ResColorMem_Configuration&) = delete;
  ~ZR_ResColorMem_Configuration() override;
  virtual ZR_ResColorMem_Configuration* clone() const;

  void set_current_index(int index) { m_current_index = index; }
  void set_resolution_index(int index) { m_resolution_index = index; }
  // Keeps a copy (null clears); throws the host's allocation error when it cannot be made.
  void set_current_settings(const ZR_ResColorMem_Settings* settings);

  int get_current_index() const noexcept { return m_current_index; }
  int get_resolution_index() const noexcept { return m_resolution_index; }
  ZR_Smart_Pointer<ZR_ResColorMem_Settings> get_current_settings() const { return m_settings; }

 private:
  int m_current_index = 0;
  int m_resolution_index = 0;
  ZR_Smart_Pointer<ZR_ResColorMem_Settings> m_settings;
};
