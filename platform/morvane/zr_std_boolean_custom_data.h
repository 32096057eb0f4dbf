#pragma once

#include <cstdint>

#include "platform/morvane/zr_custom_data.h"

class MORVANE_API ZR_Std_Boolean_Custom_Data : public ZR_Custom_Data {
 public:
  ZR_Std_Boolean_Custom_Data() = default;
  explicit ZR_Std_Boolean_Custom_Data(std::int32_t value) { set_value(value); }
  ZR_Std_Boolean_Custom_Data(const ZR_Std_Boolean_Custom_Data&) = default;
  ~ZR_Std_Boolean_Custom_Data() override;

  // ZR_Custom_Data
  ZR_Std_Boolean_Custom_Data* clone() const override;
  ZR_Custom_Kind get_kind() const override { return ZR_Custom_Kind::Boolean; }
  std::int32_t get_value() const override { return m_value; }

  // The boolean is one byte: only the low byte of `value` is kept (0x100 is false).
  void set_value(std::int32_t value) { m_value = static_cast<std::uint8_t>(value & 0xFF); }

 private:
  std::uint8_t m_value = 0;
};
