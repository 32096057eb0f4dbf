// The printer family that a plotter definition describes.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/release/host_text.h"

// Copies member by member. clone() allocates the same kind of copy, and operator== compares the
// three fields but not the ZR_Object base.
class MORVANE_API ZR_Family : public ZR_Object {
 public:
  ZR_Family() = default;
  ZR_Family(const ZR_Family&) = default;
  ~ZR_Family() override;
  virtual ZR_Family* clone() const;

  void set_family_flag(int flag) { m_flag = flag; }
  void set_family_name(const host_char* name) { m_name = name; }
  void set_family_info(const host_char* info) { m_info = info; }

  int get_family_flag() const noexcept { return m_flag; }
  const ZR_String& get_family_name() const noexcept { return m_name; }
  const ZR_String& get_family_info() const noexcept { return m_info; }

  bool operator==(const ZR_Family& other) const;

 private:
  // Starts at 0 and is only changed by set_family_flag. Its meaning is left to callers.
  int m_flag = 0;
  ZR_String m_name;
  ZR_String m_info;
};
