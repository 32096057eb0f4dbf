// The configured colour depth and resolution.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_res_color_mem.h"

// Holds a depth and one resolution by value, so the defaulted copy constructor duplicates both
// fields.
class MORVANE_API ZR_ResColorMem_Settings : public ZR_Object {
 public:
  ZR_ResColorMem_Settings() = default;
  // Depth comes first, then x and y; for example (256, 300, 300) gives 256 colours at 300 by 300.
  ZR_ResColorMem_Settings(int color_depth, float x, float y)
      : m_depth(color_depth), m_resolution{x, y} {}
  ZR_ResColorMem_Settings(const ZR_ResColorMem_Settings&) = default;
  ~ZR_ResColorMem_Settings() override;
  virtual ZR_ResColorMem_Settings* clone() const;

  // 4 or 256 for colour; -2, -4 or -256 for grey.
  void set_color_depth(int depth) { m_depth = depth; }
  void set_resolution(float x, float y) { m_resolution = {x, y}; }

  int get_color_depth() const noexcept { return m_depth; }
  // Two forms of the same reading: this one writes through references, and the next returns the
  // struct.
  void get_resolution(float& x, float& y) const {
    x = m_resolution.x;
    y = m_resolution.y;
  }
  ZR_Resolution get_resolution() const noexcept { return m_resolution; }

 private:
  int m_depth = 0;
  ZR_Resolution m_resolution;
};
