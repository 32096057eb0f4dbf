#include "platform/engine/engine_faults.h"

#include <charconv>

namespace engine {

namespace {

std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> injected_failure(std::string_view faults, std::string_view entry,
                                    int call_number) {
  while (!faults.empty()) {
    const std::size_t comma = faults.find(',');
    const std::string_view item = faults.substr(0, comma);
    faults = comma == std::string_view::npos ? std::string_view() : faults.substr(comma + 1);

    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view name = item.substr(0, equals);
    const std::optional<int> code = number(item.substr(equals + 1));
    std::optional<int> wanted_call;
    if (const std::size_t hash = name.find('#'); hash != std::string_view::npos) {
      wanted_call = number(name.substr(hash + 1));
      if (!wanted_call) continue;
      name = name.substr(0, hash);
    }
    if (name != entry || !code) continue;
    if (!wanted_call || *wanted_call == call_number) return code;
  }
  return std::nullopt;
}

}  // namespace engine
