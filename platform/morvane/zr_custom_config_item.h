// A named value in a plotter configuration (a custom item).
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_custom_data.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Custom_Config_Item : public ZR_Object {
 public:
  ZR_Custom_Config_Item() = default;
  explicit ZR_Custom_Config_Item(const host_char* key) : m_key(key) {}
  // Copies the value too.
  ZR_Custom_Config_Item(const ZR_Custom_Config_Item& other);
  ZR_Custom_Config_Item& operator=(const ZR_Custom_Config_Item&) = delete;
  ~ZR_Custom_Config_Item() override;
  virtual ZR_Custom_Config_Item* clone() const;

  void set_key(const host_char* key) { m_key = key; }
  const ZR_String& get_key() const noexcept { return m_key; }

  // Keeps a copy: the caller deletes its data. Null clears the value. Throws the host's
  // allocation error when the copy cannot be made (the old value stays).
  void set_config_value(const ZR_Custom_Data* value);
  // Empty when the item has no value.
  ZR_Smart_Pointer<ZR_Custom_Data> get_config_value() const { return m_value; }

 private:
  ZR_String m_key;
  ZR_Smart_Pointer<ZR_Custom_Data> m_value;
};
