// What the host's renderer keeps of a device: the options the device requested and the current
// ones, and the action table. The device chain ZR_Plotter_Device_Data : ZR_Device_Data :
// ZR_Renderer_Data : ZR_Counted : ZR_Object declares its virtual operations in the order of the
// host's virtual table.
#pragma once

#include <array>
#include <cstdint>

#include "platform/corra/zr_counted.h"
#include "platform/corra/zr_renderer_actions.h"
#include "platform/corra/zr_renderer_options.h"

class CORRA_API ZR_Renderer_Data : public ZR_Counted {
 public:
  ZR_Renderer_Data(const ZR_Renderer_Data&) = delete;
  ZR_Renderer_Data& operator=(const ZR_Renderer_Data&) = delete;
  ~ZR_Renderer_Data() override;

  // A query the host makes of every renderer; the host's own answer is 0.
  virtual std::int32_t null_query();
  virtual ZR_Renderer_Options& get_requested_renderer_options();
  virtual const ZR_Renderer_Options& get_requested_renderer_options() const;
  // The host's preparation of the current options before drawing; here: optimize the renderer
  // options.
  virtual void optimize_current_options();
  // Every current option the device has not set takes the requested one.
  virtual void optimize_current_renderer_options();

  ZR_Renderer_Options& get_current_renderer_options() noexcept { return m_current_options; }
  const ZR_Renderer_Options& get_current_renderer_options() const noexcept {
    return m_current_options;
  }

  // On: the host draws with its standard routines where no function is installed. Off: only
  // the installed actions are called; a primitive without one is dropped.
  void set_standard_actions(bool on) noexcept { m_standard_actions = on; }
  bool get_standard_actions() const noexcept { return m_standard_actions; }

  // With a function: the entry becomes {this, function, data 0, enabled}. Without one: the entry
  // is only disabled. A number outside the table changes nothing and answers false.
  bool set_action(int number, ZR_Action_Function function);
  template <class Signature>
  bool set_action(int number, Signature function) {
    // Every action signature converts to the stored type and back (zr_renderer_actions.h).
    return set_action(number, reinterpret_cast<ZR_Action_Function>(function));
  }
  // The entry of an action number; null outside the table.
  const Renderer_Action_Entry* get_action(int number) const noexcept;
  // The function of an enabled entry, cast to the action's signature; null when the entry is
  // disabled or outside the table.
  template <class Signature>
  Signature enabled_action(int number) const noexcept {
    const Renderer_Action_Entry* entry = get_action(number);
    if (entry == nullptr || !entry->enabled || entry->function == nullptr) return nullptr;
    return reinterpret_cast<Signature>(entry->function);
  }

 protected:
  ZR_Renderer_Data() = default;

  ZR_Renderer_Options m_requested_options;
  ZR_Renderer_Options m_current_options;

 private:
  std::array<Renderer_Action_Entry, zr_action::count> m_actions{};
  bool m_standard_actions = true;
};
