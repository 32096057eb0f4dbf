// The printable part of a medium: x minimum, x maximum, y minimum, y maximum, in the units of
// the medium's description (millimetres or inches) or in dots where the caller says so.
#pragma once

struct ZR_Printable_Bounds {
  float x_min = 0.0f;
  float x_max = 0.0f;
  float y_min = 0.0f;
  float y_max = 0.0f;
  bool operator==(const ZR_Printable_Bounds&) const = default;
};
