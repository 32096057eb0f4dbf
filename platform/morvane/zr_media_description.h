// A named description of media that says in which units their sizes and bounds are given.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Media_Description : public ZR_Object {
 public:
  ZR_Media_Description() = default;
  ZR_Media_Description(const host_char* name, bool millimetres)
      : m_name(name), m_millimetres(millimetres) {}
  ZR_Media_Description(const ZR_Media_Description&) = default;
  ~ZR_Media_Description() override;
  virtual ZR_Media_Description* clone() const;

  void set_name(const host_char* name) { m_name = name; }
  void set_units_flag(bool millimetres) { m_millimetres = millimetres; }

  const ZR_String& get_name() const noexcept { return m_name; }
  // True: millimetres; false: inches.
  bool get_units_flag() const noexcept { return m_millimetres; }

 private:
  ZR_String m_name;
  bool m_millimetres = false;
};
