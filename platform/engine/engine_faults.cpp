#include "platform/engine/engine_faults.h"

#include <charconv>
#include <cstdio>
#include <mutex>

#include "platform/engine/engine_api.h"

namespace engine {

namespace {

// TerminatePageEx counts as TerminatePage.
constexpr std::string_view entry_points[] = {"InitJob",       "InitPage",   "BandOut",
                                             "TerminatePage", "DestroyJob", "ResetJob"};

std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

struct Fault {
  std::string_view entry;
  std::optional<int> call;  // every call when absent
  int code = 0;
};

// The entry's fault, or why it is malformed.
std::optional<Fault> parse_entry(std::string_view item, std::string& why) {
  const std::size_t equals = item.find('=');
  if (equals == std::string_view::npos) {
    why = "has no '=<code>'";
    return std::nullopt;
  }
  Fault fault;
  fault.entry = item.substr(0, equals);
  if (const std::size_t hash = fault.entry.find('#'); hash != std::string_view::npos) {
    fault.call = number(fault.entry.substr(hash + 1));
    if (!fault.call || *fault.call < 1) {
      why = "needs a whole number from 1 as its call number after '#'";
      return std::nullopt;
    }
    fault.entry = fault.entry.substr(0, hash);
  }
  bool known = false;
  for (const std::string_view name : entry_points) known = known || name == fault.entry;
  if (!known) {
    why = "names no entry point (InitJob, InitPage, BandOut, TerminatePage, DestroyJob, ResetJob)";
    return std::nullopt;
  }
  const std::optional<int> code = number(item.substr(equals + 1));
  if (!code) {
    why = "needs a whole number as its code after '='";
    return std::nullopt;
  }
  fault.code = *code;
  return fault;
}

// Calls `found` with each entry's fault until it answers true; the error of the first
// malformed entry, if any, is returned instead.
template <typename Found>
std::optional<std::string> for_each_fault(std::string_view faults, Found found) {
  if (faults.empty()) return std::nullopt;
  for (;;) {
    const std::size_t comma = faults.find(',');
    const std::string_view item = faults.substr(0, comma);
    if (item.empty()) return "TARVO_ENGINE_FAIL has an empty entry (a comma too many)";
    std::string why;
    const std::optional<Fault> fault = parse_entry(item, why);
    if (!fault) return "TARVO_ENGINE_FAIL entry \"" + std::string(item) + "\" " + why;
    if (found(*fault)) return std::nullopt;
    if (comma == std::string_view::npos) return std::nullopt;
    faults.remove_prefix(comma + 1);
  }
}

// Said once per setting, however many calls fail for it.
void report(const std::string& error) {
  static std::mutex lock;
  static std::string reported;
  const std::scoped_lock guard(lock);
  if (reported == error) return;
  reported = error;
  std::fprintf(stderr, "print engine: %s\n", error.c_str());
}

}  // namespace

std::optional<std::string> fault_setting_error(std::string_view faults) {
  return for_each_fault(faults, [](const Fault&) { return false; });
}

std::optional<int> injected_failure(std::string_view faults, std::string_view entry,
                                    int call_number) {
  // The whole setting is checked first, so that an entry after a match is not let through.
  if (const std::optional<std::string> error = fault_setting_error(faults)) {
    report(*error);
    return ENGINE_CAUSE_UNIDENTIFIED;
  }
  std::optional<int> code;
  for_each_fault(faults, [&](const Fault& fault) {
    if (fault.entry == entry && (!fault.call || *fault.call == call_number)) code = fault.code;
    return code.has_value();
  });
  return code;
}

}  // namespace engine
