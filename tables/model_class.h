// The two model classes of the printer family. The wide class also takes A0, ANSI E and ARCH E
// media; the narrow class's media tables are a selection of the wide class's rows.
#pragma once

#include <cstdint>
#include <optional>

namespace lindram::tables {

enum class Model_Class { narrow, wide };

// The custom item Device_ID names the class: 0 and 1 the narrow one, 2 and 3 the wide one.
// Any other value names none, and then no media table applies.
constexpr std::optional<Model_Class> model_class_of_device_id(std::int32_t device_id) {
  if (device_id == 0 || device_id == 1) return Model_Class::narrow;
  if (device_id == 2 || device_id == 3) return Model_Class::wide;
  return std::nullopt;
}

}  // namespace lindram::tables
