/*
 * Merges option sets field by field: each current option left unset takes the requested one, and
 * options already set, or unset on both sides, stay as they are.
 */
#include "platform/corra/zr_renderer_options.h"

namespace {

template <class T>
void take_if_unset(std::optional<T>& mine, const std::optional<T>& theirs) {
  if (!mine && theirs) mine = theirs;
}

}  // namespace

void ZR_Renderer_Options::merge_unset(const ZR_Renderer_Options& requested) {
  take_if_unset(m_buffer_depth, requested.m_buffer_depth);
  take_if_unset(m_pixel_aspect, requested.m_pixel_aspect);
  take_if_unset(m_window_origin, requested.m_window_origin);
  take_if_unset(m_window_size, requested.m_window_size);
  take_if_unset(m_color_system, requested.m_color_system);
  take_if_unset(m_bitonal_format, requested.m_bitonal_format);
  // The palette is copied as a ZR_Palette, so it shares its colour data with the requested one
  // until either of them writes.
  take_if_unset(m_palette, requested.m_palette);
  take_if_unset(m_pattern_scale, requested.m_pattern_scale);
}
