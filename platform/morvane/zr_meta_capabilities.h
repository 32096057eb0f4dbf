// What the host knows of a driver: its file, version, maker suffix, family and model.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_family.h"
#include "platform/morvane/zr_model.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Meta_Capabilities : public ZR_Object {
 public:
  ZR_Meta_Capabilities() = default;
  // Copies the family and the model too.
  ZR_Meta_Capabilities(const ZR_Meta_Capabilities& other);
  ZR_Meta_Capabilities& operator=(const ZR_Meta_Capabilities&) = delete;
  ~ZR_Meta_Capabilities() override;
  // An independent copy; null when it cannot be allocated.
  virtual ZR_Meta_Capabilities* clone() const;

  void set_driver_path(const host_char* path) { m_driver_path = path; }
  void set_driver_version(const host_char* version) { m_driver_version = version; }
  void set_maker_suffix(const host_char* suffix) { m_maker_suffix = suffix; }
  // Keep a copy: the caller may delete what it passed. Null clears.
  void set_family(const ZR_Family* family);
  void set_model(const ZR_Model* model);
  void set_meta_flag(int flag) { m_meta_flag = flag; }

  const ZR_String& get_driver_path() const noexcept { return m_driver_path; }
  const ZR_String& get_driver_version() const noexcept { return m_driver_version; }
  const ZR_String& get_maker_suffix() const noexcept { return m_maker_suffix; }
  ZR_Smart_Pointer<ZR_Family> get_family() const { return m_family; }
  ZR_Smart_Pointer<ZR_Model> get_model() const { return m_model; }
  int get_meta_flag() const noexcept { return m_meta_flag; }

  // Equal texts and flags, and equal families and models (both absent counts as equal).
  bool operator==(const ZR_Meta_Capabilities& other) const;

 private:
  ZR_String m_driver_path;
  ZR_String m_driver_version;
  ZR_String m_maker_suffix;
  ZR_Smart_Pointer<ZR_Family> m_family;
  ZR_Smart_Pointer<ZR_Model> m_model;
  int m_meta_flag = 0;
};
