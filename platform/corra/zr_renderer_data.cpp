/*
 * Holds a device's requested and current renderer options and its action table; optimisation fills
 * the unset current options from the requested ones, and actions are installed and looked up by
 * number within range.
 */
#include "platform/corra/zr_renderer_data.h"

ZR_Renderer_Data::~ZR_Renderer_Data() = default;

std::int32_t ZR_Renderer_Data::null_query() { return 0; }

ZR_Renderer_Options& ZR_Renderer_Data::get_requested_renderer_options() {
  return m_requested_options;
}

const ZR_Renderer_Options& ZR_Renderer_Data::get_requested_renderer_options() const {
  return m_requested_options;
}

void ZR_Renderer_Data::optimize_current_options() { optimize_current_renderer_options(); }

void ZR_Renderer_Data::optimize_current_renderer_options() {
  m_current_options.merge_unset(get_requested_renderer_options());
}

bool ZR_Renderer_Data::set_action(int number, ZR_Action_Function function) {
  if (number < 0 || number >= zr_action::count) return false;
  Renderer_Action_Entry& entry = m_actions[static_cast<std::size_t>(number)];
  if (function == nullptr) {
    // Disabling leaves the old owner, function and data in the entry; only the flag stops the
    // call.
    entry.enabled = false;
    return true;
  }
  // Installing resets data to 0 and makes this device the owner, so nothing from an earlier entry
  // survives.
  entry = {this, function, 0, true};
  return true;
}

const Renderer_Action_Entry* ZR_Renderer_Data::get_action(int number) const noexcept {
  if (number < 0 || number >= zr_action::count) return nullptr;
  return &m_actions[static_cast<std::size_t>(number)];
}
