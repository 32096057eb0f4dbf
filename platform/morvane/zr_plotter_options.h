// Options of the plot that the host's plot configuration library applies for a plotter device.
#pragma once

#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Plotter_Options {
 public:
  // The host draws fat dots as squares unless the device says otherwise.
  void set_fat_dots_as_squares(bool squares) noexcept { m_fat_dots_as_squares = squares; }
  bool get_fat_dots_as_squares() const noexcept { return m_fat_dots_as_squares; }

 private:
  bool m_fat_dots_as_squares = true;
};
