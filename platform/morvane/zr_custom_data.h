// The value of a custom item or capability: a long integer or a boolean.
#pragma once

#include <cstdint>

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

enum class ZR_Custom_Kind : int { Long = 0, Boolean = 1 };

class MORVANE_API ZR_Custom_Data : public ZR_Object {
 public:
  ~ZR_Custom_Data() override;
  virtual ZR_Custom_Data* clone() const = 0;
  virtual ZR_Custom_Kind get_kind() const = 0;
  // A Long's signed value; a Boolean's byte (non-zero: true).
  virtual std::int32_t get_value() const = 0;

  bool operator==(const ZR_Custom_Data& other) const {
    return get_kind() == other.get_kind() && get_value() == other.get_value();
  }

 protected:
  ZR_Custom_Data() = default;
  ZR_Custom_Data(const ZR_Custom_Data&) = default;
};
