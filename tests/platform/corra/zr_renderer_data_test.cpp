/*
 * Checks the action table and the option handling of the renderer data. Actions are set by number,
 * disabled by an empty function, and rejected when out of range. Optimizing copies the requested
 * options into the current ones that are unset.
 */
#include "platform/corra/zr_renderer_data.h"

#include <gtest/gtest.h>

namespace {

class Renderer : public ZR_Renderer_Data {};

// A no-op with the clear-action signature, so enabled_action<ZR_Clear_Action> can return it.
void clear_action(ZR_Renderer_Data*, const ZR_Rendition*) {}

TEST(ZR_Renderer_Data, SettingAndClearingAnAction) {
  Renderer renderer;
  // Setting an action also records the renderer as the owner, with data 0, and enables it.
  EXPECT_TRUE(renderer.set_action(114, &clear_action));
  const Renderer_Action_Entry* entry = renderer.get_action(114);
  EXPECT_EQ(entry->owner, &renderer);
  EXPECT_EQ(entry->data, 0);
  EXPECT_TRUE(entry->enabled);
  EXPECT_EQ(renderer.enabled_action<ZR_Clear_Action>(114), &clear_action);

  // Clearing only disables: the function stays in the entry.
  EXPECT_TRUE(renderer.set_action(114, ZR_Action_Function{}));
  EXPECT_FALSE(entry->enabled);
  EXPECT_NE(entry->function, nullptr);
  EXPECT_EQ(renderer.enabled_action<ZR_Clear_Action>(114), nullptr);

  // Valid numbers run from 0 to zr_action::count − 1. Numbers outside that range are refused and
  // have no entry.
  EXPECT_FALSE(renderer.set_action(-1, &clear_action));
  EXPECT_FALSE(renderer.set_action(zr_action::count, &clear_action));
  EXPECT_EQ(renderer.get_action(zr_action::count), nullptr);
}

TEST(ZR_Renderer_Data, OptimizingGivesUnsetCurrentOptionsTheRequestedOnes) {
  Renderer renderer;
  renderer.get_requested_renderer_options().set_window_size({100, 200});
  renderer.get_requested_renderer_options().set_buffer_depth(8);
  renderer.get_current_renderer_options().set_window_size({10, 20});
  renderer.optimize_current_options();
  // The current window size was set, so the requested 100 × 200 does not replace it.
  EXPECT_EQ(renderer.get_current_renderer_options().window_size(), (ZR_Int_XY{10, 20}));
  EXPECT_EQ(renderer.get_current_renderer_options().buffer_depth(), 8);
  // The pattern scale is set in neither, so it stays unset.
  EXPECT_FALSE(renderer.get_current_renderer_options().pattern_scale());
}

}  // namespace
