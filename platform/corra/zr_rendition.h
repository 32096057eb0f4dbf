// What the renderer draws a primitive with: its colour, its clip and its stroke. The device's
// drawing actions receive it beside the primitive's points.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/corra/zr_contour_set_data.h"
#include "platform/corra/zr_smart_pointer.h"

class ZR_Rendition {
 public:
  // Blue in bits 0 to 7, green 8 to 15, red 16 to 23, a fourth byte in 24 to 31.
  uint32_t get_color() const { return m_color; }
  void set_color(uint32_t color) { m_color = color; }

  // The colour as an index of the device's palette, for indexed pages.
  uint8_t get_palette_index() const { return m_palette_index; }
  void set_palette_index(uint8_t index) { m_palette_index = index; }

  // The clip, or none; the rendition holds a reference.
  const ZR_Smart_Pointer<ZR_Contour_Set_Data>& get_contour_set() const { return m_contour_set; }
  void set_contour_set(ZR_Smart_Pointer<ZR_Contour_Set_Data> contour_set) {
    m_contour_set = std::move(contour_set);
  }

  // Line weight as the renderer keeps it; devices choose how wide a unit is.
  float get_weight() const { return m_weight; }
  void set_weight(float weight) { m_weight = weight; }

  // Drawing mode; under mode_host_draws a device hands its triangles to the host's routine.
  static constexpr int32_t mode_host_draws = 64;
  int32_t get_mode() const { return m_mode; }
  void set_mode(int32_t mode) { m_mode = mode; }

 private:
  uint32_t m_color = 0;
  uint8_t m_palette_index = 0;
  ZR_Smart_Pointer<ZR_Contour_Set_Data> m_contour_set;
  float m_weight = 0.0F;
  int32_t m_mode = 0;
};
