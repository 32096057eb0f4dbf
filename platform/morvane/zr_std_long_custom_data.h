/*
 * A custom-data value of kind Long that holds a full 32-bit signed integer, stored and returned
 * unchanged, unlike the boolean kind, which keeps only the low byte.
 */
#pragma once

#include "platform/morvane/zr_custom_data.h"

class MORVANE_API ZR_Std_Long_Custom_Data : public ZR_Custom_Data {
 public:
  ZR_Std_Long_Custom_Data() = default;
  explicit ZR_Std_Long_Custom_Data(std::int32_t value) : m_value(value) {}
  ZR_Std_Long_Custom_Data(const ZR_Std_Long_Custom_Data&) = default;
  ~ZR_Std_Long_Custom_Data() override;

  // ZR_Custom_Data
  ZR_Std_Long_Custom_Data* clone() const override;
  ZR_Custom_Kind get_kind() const override { return ZR_Custom_Kind::Long; }
  std::int32_t get_value() const override { return m_value; }

  void set_value(std::int32_t value) { m_value = value; }

 private:
  std::int32_t m_value = 0;
};
