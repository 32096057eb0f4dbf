/*
 * Keeps, behind one static mutex, a map from owner to its current setting and per-entry counters;
 * count_call finds or creates the owner, clears its counters when the setting text differs, then
 * increments the entry's counter and answers it.
 */
#include "platform/win/call_counts.h"

#include <map>
#include <mutex>
#include <string>

namespace win {

namespace {

struct Owner_Counts {
  std::string setting;
  std::map<std::string, int, std::less<>> calls;
};

}  // namespace

int count_call(std::string_view owner, std::string_view setting, std::string_view entry) {
  static std::mutex lock;
  static std::map<std::string, Owner_Counts, std::less<>> owners;
  const std::scoped_lock guard(lock);
  auto found = owners.find(owner);
  if (found == owners.end()) found = owners.emplace(std::string(owner), Owner_Counts{}).first;
  Owner_Counts& counts = found->second;
  // E.g. three calls with setting "a" answer 1, 2, 3; a call with setting "b" clears them and
  // answers 1.
  if (counts.setting != setting) {
    counts.setting = setting;
    counts.calls.clear();
  }
  auto call = counts.calls.find(entry);
  if (call == counts.calls.end()) call = counts.calls.emplace(std::string(entry), 0).first;
  return ++call->second;
}

}  // namespace win
