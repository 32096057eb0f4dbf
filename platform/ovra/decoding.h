#pragma once

#include "platform/ovra/ovra_api.h"

namespace Ovra {

// Test hook: while it is on, images made read rows, and the tile kernels and the run fill work,
// without vector instructions, so that the plain code can be tested on processors that have them.
// Off unless a test turns it on.
OVRA_API void setScalarDecoding(bool on);
OVRA_API bool scalarDecoding();

// Turns scalar decoding on or off for one scope and restores the setting before.
class ScopedScalarDecoding {
 public:
  explicit ScopedScalarDecoding(bool on) : m_before(scalarDecoding()) { setScalarDecoding(on); }
  ~ScopedScalarDecoding() { setScalarDecoding(m_before); }
  ScopedScalarDecoding(const ScopedScalarDecoding&) = delete;
  ScopedScalarDecoding& operator=(const ScopedScalarDecoding&) = delete;

 private:
  bool m_before;
};

}  // namespace Ovra
