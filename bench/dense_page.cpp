/*
 * Maps the page as anonymous private memory of four bytes a pixel, advises huge pages for it,
 * zeroes it on clear and unmaps it on destruction.
 */
#include "bench/dense_page.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace bench {

Dense_Page::Dense_Page(int32_t width, int32_t height)
    : m_width(width), m_bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
  // Anonymous mappings start zero-filled; a failed mapping throws bad_alloc, like a failed new.
  void* pixels = mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pixels == MAP_FAILED) {
    throw std::bad_alloc();
  }
  (void)madvise(pixels, m_bytes, MADV_HUGEPAGE);
  m_pixels = static_cast<uint32_t*>(pixels);
}

Dense_Page::~Dense_Page() { munmap(m_pixels, m_bytes); }

void Dense_Page::clear() { std::memset(m_pixels, 0, m_bytes); }

}  // namespace bench
