// The framework's rectangle, size and point: the system's structures with a few helpers.
#pragma once

#include "platform/win/window_types.h"

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(LONG x, LONG y) : SIZE{x, y} {}
  CSize(SIZE size) : SIZE(size) {}  // NOLINT: as the framework
};

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(LONG x_, LONG y_) : POINT{x_, y_} {}
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}  // NOLINT: as the framework

  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  operator RECT*() { return this; }              // NOLINT
  operator const RECT*() const { return this; }  // NOLINT
};
