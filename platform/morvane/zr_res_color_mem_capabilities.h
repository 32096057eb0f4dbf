// The resolution/colour/memory choices of a plotter, in order.
#pragma once

#include <vector>

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_res_color_mem.h"

class MORVANE_API ZR_ResColorMem_Capabilities : public ZR_Object {
 public:
  ZR_ResColorMem_Capabilities() = default;
  // Copies every entry.
  ZR_ResColorMem_Capabilities(const ZR_ResColorMem_Capabilities& other);
  ZR_ResColorMem_Capabilities& operator=(const ZR_ResColorMem_Capabilities&) = delete;
  ~ZR_ResColorMem_Capabilities() override;
  virtual ZR_ResColorMem_Capabilities* clone() const;

  // Appends a copy; throws the host's allocation error when it cannot be made.
  void add_entry(const ZR_ResColorMem& entry);

  int get_entry_count() const noexcept { return static_cast<int>(m_entries.size()); }
  // Empty for an index outside the list.
  ZR_Smart_Pointer<ZR_ResColorMem> get_entry(int index) const;

 private:
  std::vector<ZR_Smart_Pointer<ZR_ResColorMem>> m_entries;
};
