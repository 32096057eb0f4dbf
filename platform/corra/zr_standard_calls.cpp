/*
 * Records standard routine calls in one process-wide vector while a flag is on; a
 * Standard_Call_Recording sets the flag and empties the vector at both ends of its life, so calls
 * made outside one are dropped.
 */
#include "platform/corra/zr_standard_calls.h"

#include <utility>

namespace {

bool recording = false;

std::vector<corra::Standard_Call>& recorded_calls() {
  static std::vector<corra::Standard_Call> calls;
  return calls;
}

}  // namespace

namespace corra {

bool recording_standard_calls() noexcept { return recording; }

void record_standard_call(Standard_Call call) {
  if (recording) recorded_calls().push_back(std::move(call));
}

Standard_Call_Recording::Standard_Call_Recording() {
  recorded_calls().clear();
  recording = true;
}

Standard_Call_Recording::~Standard_Call_Recording() {
  recording = false;
  recorded_calls().clear();
}

const std::vector<Standard_Call>& Standard_Call_Recording::calls() const {
  return recorded_calls();
}

}  // namespace corra
