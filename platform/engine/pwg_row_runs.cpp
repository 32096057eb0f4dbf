#include "platform/engine/pwg_row_runs.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

void append_run(const Pwg_Line_Run& run, std::vector<std::uint8_t>& out) {
  for (std::uint64_t rows = run.rows; rows > 0;) {
    const std::uint64_t group = std::min<std::uint64_t>(rows, 256);
    out.push_back(static_cast<std::uint8_t>(group - 1));
    out.insert(out.end(), run.line.data(), run.line.data() + run.line.size());
    rows -= group;
  }
}

Pwg_Row_Runs::Pwg_Row_Runs(int width, bool colour, Pwg_Row_Kernels kernels)
    : m_width(std::max(width, 0)),
      m_colour(colour),
      m_kernels(kernels),
      // Worst case: every pixel alone behind a count byte; and the byte of room of a colour store.
      m_line_capacity(static_cast<std::size_t>(m_width) * (colour ? 4 : 2) + 4) {
  if (!m_colour) {
    for (auto& row : m_grey) row.resize(static_cast<std::size_t>(m_width));
  }
}

void Pwg_Row_Runs::start(const std::uint8_t* previous) {
  next_stretch();
  m_have_previous = previous != nullptr;
  m_previous = previous;
  m_kept_valid = false;
  m_last_repeated = false;
  if (previous != nullptr && !m_colour)
    m_kernels.to_grey(previous, m_width, m_grey[m_grey_current].data());
}

void Pwg_Row_Runs::next_stretch() {
  m_stretch.continued = 0;
  m_stretch.closed.clear();
  m_stretch.open.rows = 0;
}

void Pwg_Row_Runs::add(const std::uint8_t* pixels) {
  if (m_colour) {
    add_colour(pixels);
    return;
  }
  const int next = 1 - m_grey_current;
  m_kernels.to_grey(pixels, m_width, m_grey[next].data());
  const bool same = m_have_previous && std::equal(m_grey[next].begin(), m_grey[next].end(),
                                                  m_grey[m_grey_current].begin());
  m_grey_current = next;
  m_have_previous = true;
  if (same) {
    repeat_last(1);
    return;
  }
  encode(m_grey[next].data(), m_scratch);
  start_run();
}

void Pwg_Row_Runs::add_colour(const std::uint8_t* pixels) {
  // The encoding of the row before, when it is at hand.
  const Pwg_Line* line = m_stretch.open.rows > 0 ? &m_stretch.open.line
                         : m_kept_valid          ? &m_kept
                                                 : nullptr;
  bool same = false;
  bool encoded = false;
  if (!m_have_previous) {
    same = false;
  } else if (m_last_repeated || line == nullptr) {
    if (m_previous != nullptr) {
      same = m_kernels.same_colour_row(pixels, m_previous, m_width);
    } else if (line != nullptr) {
      same = m_kernels.colour_row_encodes_to(pixels, m_width, line->data(), line->size());
    }
  } else {
    // Two rows print the same exactly when they encode the same.
    encode(pixels, m_scratch);
    encoded = true;
    same = m_scratch.size() == line->size() &&
           std::memcmp(m_scratch.data(), line->data(), line->size()) == 0;
  }
  m_previous = pixels;
  m_have_previous = true;
  m_last_repeated = same;
  if (same) {
    repeat_last(1);
    return;
  }
  if (!encoded) encode(pixels, m_scratch);
  start_run();
}

void Pwg_Row_Runs::start_run() {
  close_open_run();
  std::swap(m_scratch, m_stretch.open.line);
  m_stretch.open.rows = 1;
}

void Pwg_Row_Runs::repeat_last(std::uint64_t count) {
  if (m_stretch.open.rows == 0) {
    m_stretch.continued += count;
  } else {
    m_stretch.open.rows += count;
  }
}

void Pwg_Row_Runs::keep_last_row() {
  if (!m_colour || m_previous == nullptr || m_previous == m_kept_pixels.data()) return;
  const Pwg_Line* line = m_stretch.open.rows > 0 ? &m_stretch.open.line
                         : m_kept_valid          ? &m_kept
                                                 : nullptr;
  // A line of many short runs is slower to hold a row against, run by run, than a copy of the
  // row's pixels and a comparison of two rows; a line of a few long runs is much quicker.
  if (line == nullptr || line->size() > static_cast<std::size_t>(m_width) / 8) {
    m_kept_pixels.assign(m_previous, m_previous + 4 * static_cast<std::size_t>(m_width));
    m_previous = m_kept_pixels.data();
    m_kept_valid = false;
    return;
  }
  if (line != &m_kept) {
    if (m_kept.m_capacity < m_line_capacity) {
      m_kept.m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(m_line_capacity);
      m_kept.m_capacity = m_line_capacity;
    }
    std::memcpy(m_kept.m_bytes.get(), line->data(), line->size());
    m_kept.m_size = line->size();
    m_kept_valid = true;
  }
  m_previous = nullptr;
}

void Pwg_Row_Runs::encode(const std::uint8_t* page_pixels, Pwg_Line& out) const {
  // A line handed in from elsewhere (a run taken out of a stretch and given back) may be smaller.
  if (out.m_capacity < m_line_capacity) {
    out.m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(m_line_capacity);
    out.m_capacity = m_line_capacity;
  }
  out.m_size = m_colour ? m_kernels.encode_colour(page_pixels, m_width, out.m_bytes.get())
                        : m_kernels.encode_grey(page_pixels, m_width, out.m_bytes.get());
}

void Pwg_Row_Runs::close_open_run() {
  if (m_stretch.open.rows > 0) append_run(m_stretch.open, m_stretch.closed);
  m_stretch.open.rows = 0;
}

}  // namespace engine
