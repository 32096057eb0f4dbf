/*
 * Exports the two entry points the driver looks up by name; DoColorDialog lets the user agent
 * choose and passes its answer back.
 */
#include "platform/colorpick/colorpick.h"

#include "platform/framework/c_dc.h"
#include "platform/win/user_agent.h"

#define COLORPICK_EXPORT extern "C" __attribute__((visibility("default")))

// A test variant leaves out one export or the other.
#ifndef COLORPICK_WITHOUT_INIT
COLORPICK_EXPORT int InitColorDLL() { return 1; }
#endif

#ifndef COLORPICK_WITHOUT_DIALOG
COLORPICK_EXPORT int DoColorDialog(CDC* dc, int current_index, int /*colour_count*/,
                                   int /*reserved1*/, int /*reserved2*/) {
  // Only a context whose selected palette is not the stock default palette counts as having one; a
  // null context or null handle counts as none.
  const bool has_palette = dc != nullptr && dc->GetSafeHdc() != nullptr &&
                           win::dc_palette(dc->GetSafeHdc()) != GetStockObject(DEFAULT_PALETTE);
  const std::optional<int> picked = win::user_agent().pick_colour(current_index, has_palette);
  return picked ? *picked : current_index;
}
#endif
