// The custom items of a plotter configuration, by key.
#pragma once

#include <vector>

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Custom_Configurations : public ZR_Object {
 public:
  ZR_Custom_Configurations() = default;
  ZR_Custom_Configurations(const ZR_Custom_Configurations& other);
  ZR_Custom_Configurations& operator=(const ZR_Custom_Configurations&) = delete;
  ~ZR_Custom_Configurations() override;
  virtual ZR_Custom_Configurations* clone() const;

  // Keeps a copy and answers it; an item of a key already present is replaced. Throws the
  // host's allocation error when the copy cannot be made.
  ZR_Smart_Pointer<ZR_Custom_Config_Item> add_item(const ZR_Custom_Config_Item& item);
  // The item of that key, made (without a value) when there is none.
  ZR_Smart_Pointer<ZR_Custom_Config_Item> find_or_add_item(const host_char* key);

  int get_item_count() const noexcept { return static_cast<int>(m_items.size()); }
  ZR_Smart_Pointer<ZR_Custom_Config_Item> get_item(int index) const;
  // Empty when there is no item of that key.
  ZR_Smart_Pointer<ZR_Custom_Config_Item> find_item(const host_char* key) const;

 private:
  std::vector<ZR_Smart_Pointer<ZR_Custom_Config_Item>> m_items;
};
