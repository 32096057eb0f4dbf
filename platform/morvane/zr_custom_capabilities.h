// The custom capabilities of a plotter, by key.
#pragma once

#include <vector>

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_custom_capability.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Custom_Capabilities : public ZR_Object {
 public:
  ZR_Custom_Capabilities() = default;
  ZR_Custom_Capabilities(const ZR_Custom_Capabilities& other);
  ZR_Custom_Capabilities& operator=(const ZR_Custom_Capabilities&) = delete;
  ~ZR_Custom_Capabilities() override;
  virtual ZR_Custom_Capabilities* clone() const;

  // Keeps a copy; a capability of a key already present replaces it. Throws the host's
  // allocation error when the copy cannot be made.
  void add_capability(const ZR_Custom_Capability& capability);

  int get_capability_count() const noexcept { return static_cast<int>(m_capabilities.size()); }
  ZR_Smart_Pointer<ZR_Custom_Capability> get_capability(int index) const;
  // Empty when there is no capability of that key.
  ZR_Smart_Pointer<ZR_Custom_Capability> find_capability(const host_char* key) const;

 private:
  std::vector<ZR_Smart_Pointer<ZR_Custom_Capability>> m_capabilities;
};
