// One media size a media source offers.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_printable_bounds.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Media_Size : public ZR_Object {
 public:
  ZR_Media_Size() = default;
  ZR_Media_Size(const host_char* name, const host_char* caption, const host_char* description_name)
      : m_name(name), m_caption(caption), m_description_name(description_name) {}
  ZR_Media_Size(const ZR_Media_Size&) = default;
  ~ZR_Media_Size() override;
  virtual ZR_Media_Size* clone() const;

  void set_name(const host_char* name) { m_name = name; }
  void set_caption(const host_char* caption) { m_caption = caption; }
  void set_description_name(const host_char* name) { m_description_name = name; }
  // Width and length of the medium; for a user-defined size, the largest the user may set.
  void set_size(float width, float length) {
    m_width = width;
    m_length = length;
  }
  void set_printable_bounds(const ZR_Printable_Bounds& bounds) { m_bounds = bounds; }
  void set_user_defined(bool user_defined) { m_user_defined = user_defined; }

  const ZR_String& get_name() const noexcept { return m_name; }
  const ZR_String& get_caption() const noexcept { return m_caption; }
  // The name of the ZR_Media_Description whose units the sizes and bounds are in.
  const ZR_String& get_description_name() const noexcept { return m_description_name; }
  float get_width() const noexcept { return m_width; }
  float get_length() const noexcept { return m_length; }
  const ZR_Printable_Bounds& get_printable_bounds() const noexcept { return m_bounds; }
  bool is_user_defined() const noexcept { return m_user_defined; }

 private:
  ZR_String m_name;
  ZR_String m_caption;
  ZR_String m_description_name;
  float m_width = 0.0f;
  float m_length = 0.0f;
  ZR_Printable_Bounds m_bounds;
  bool m_user_defined = false;
};
