// A device's table of named integer options, which the host shows and the device reads.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/corra/corra_api.h"
#include "platform/corra/zr_string.h"
#include "platform/release/host_text.h"

class CORRA_API ZR_Option_Table {
 public:
  // Replaces the value of an option already present.
  void set(const host_char* name, std::int32_t value);
  std::optional<std::int32_t> find(const host_char* name) const;
  std::size_t size() const noexcept { return m_options.size(); }

 private:
  std::vector<std::pair<ZR_String, std::int32_t>> m_options;
};
