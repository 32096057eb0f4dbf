// A custom capability: a key the driver understands, its kind and its default value.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_custom_data.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Custom_Capability : public ZR_Object {
 public:
  ZR_Custom_Capability() = default;
  ZR_Custom_Capability(const host_char* key, ZR_Custom_Kind kind, std::int32_t default_value)
      : m_key(key), m_kind(kind), m_default(default_value) {}
  ZR_Custom_Capability(const ZR_Custom_Capability&) = default;
  ~ZR_Custom_Capability() override;
  virtual ZR_Custom_Capability* clone() const;

  void set_key(const host_char* key) { m_key = key; }
  void set_kind(ZR_Custom_Kind kind) { m_kind = kind; }
  void set_default_value(std::int32_t value) { m_default = value; }

  const ZR_String& get_key() const noexcept { return m_key; }
  ZR_Custom_Kind get_kind() const noexcept { return m_kind; }
  std::int32_t get_default_value() const noexcept { return m_default; }
  // New data of the capability's kind holding its default (a Boolean keeps the low byte);
  // null when it cannot be allocated. The caller owns it.
  ZR_Custom_Data* create_default_data() const;

 private:
  ZR_String m_key;
  ZR_Custom_Kind m_kind = ZR_Custom_Kind::Long;
  std::int32_t m_default = 0;
};
