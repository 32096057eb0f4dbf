// One resolution/colour/memory choice of a plotter: its caption, resolutions, colour depth and
// system, and the memory it needs.
#pragma once

#include <vector>

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/release/host_text.h"

// Dots per inch across and along.
struct ZR_Resolution {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const ZR_Resolution&) const = default;
};

// Colour systems of an entry.
enum ZR_Color_System : int { ZR_COLOR_INDEXED_8 = 0, ZR_COLOR_RGB = 1, ZR_COLOR_BITONAL = 2 };

class MORVANE_API ZR_ResColorMem : public ZR_Object {
 public:
  ZR_ResColorMem() = default;
  ZR_ResColorMem(const ZR_ResColorMem&) = default;
  ~ZR_ResColorMem() override;
  virtual ZR_ResColorMem* clone() const;

  void set_caption(const host_char* caption) { m_caption = caption; }
  void add_resolution(float x, float y) { m_resolutions.push_back({x, y}); }
  // 4 or 256 colours; negative (-2, -4, -256) for grey.
  void set_depth(int depth) { m_depth = depth; }
  void set_color_system(int system) { m_color_system = system; }
  void set_memory(int kilobytes) { m_memory = kilobytes; }

  const ZR_String& get_caption() const noexcept { return m_caption; }
  int get_resolution_count() const noexcept { return static_cast<int>(m_resolutions.size()); }
  // False, leaving x and y alone, for an index the entry does not have.
  bool get_resolution(int index, float& x, float& y) const;
  // The first resolution; 0 x 0 when the entry has none.
  ZR_Resolution get_resolution() const;
  int get_depth() const noexcept { return m_depth; }
  int get_color_system() const noexcept { return m_color_system; }
  int get_memory() const noexcept { return m_memory; }

 private:
  ZR_String m_caption;
  std::vector<ZR_Resolution> m_resolutions;
  int m_depth = 0;
  int m_color_system = ZR_COLOR_INDEXED_8;
  int m_memory = 0;
};
