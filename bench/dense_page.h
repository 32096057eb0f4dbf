#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

// A plain page of 32-bit pixels, mapped with the same huge-page advice the imaging library uses,
// for comparison.
class Dense_Page {
 public:
  Dense_Page(int32_t width, int32_t height);
  ~Dense_Page();
  Dense_Page(const Dense_Page&) = delete;
  Dense_Page& operator=(const Dense_Page&) = delete;

  [[nodiscard]] uint32_t* row(int32_t y) {
    return m_pixels + static_cast<size_t>(y) * static_cast<size_t>(m_width);
  }
  [[nodiscard]] size_t row_bytes() const { return static_cast<size_t>(m_width) * 4; }
  [[nodiscard]] size_t bytes() const { return m_bytes; }
  void clear();

 private:
  int32_t m_width;
  size_t m_bytes;
  uint32_t* m_pixels;
};

}  // namespace bench
