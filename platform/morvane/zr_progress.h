// The host's progress and cancel object of a plot. Not reference-counted: whoever made it
// keeps it alive for the plot.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Progress {
 public:
  static constexpr std::int32_t ask_cancelled = 0;
  static constexpr std::int32_t write_failed = 2;

  ZR_Progress() = default;
  virtual ~ZR_Progress();

  // ask_cancelled answers non-zero when the user cancelled the plot; every other status is
  // recorded and answered with 0.
  virtual std::int32_t report_status(std::int32_t status);

  void set_cancelled(bool cancelled) { m_cancelled = cancelled; }
  // Statuses other than ask_cancelled, in the order they came.
  const std::vector<std::int32_t>& reported() const noexcept { return m_reported; }

 private:
  bool m_cancelled = false;
  std::vector<std::int32_t> m_reported;
};
