#include "host/image_strip_producer.h"

#include <algorithm>
#include <cstring>

#include "platform/corra/zr_bitonal_format.h"
#include "platform/corra/zr_contour_set_data.h"

namespace lindram::host {
namespace {

constexpr size_t max_strip_bytes = size_t{512} << 10;

bool opaque(uint32_t rgba) { return (rgba >> 24) >= opaque_alpha; }

// The bitonal page's black: the device's rule for every colour it is given.
bool black(uint32_t rgba) { return (rgba & 0x00FFFFFFu) == 0; }

// R, G, B from the lowest byte to the renderer's colour, blue in the low byte.
uint32_t renderer_colour(uint32_t rgba) {
  return (rgba & 0xFFu) << 16 | (rgba & 0xFF00u) | ((rgba >> 16) & 0xFFu);
}

// Opaque is the alpha's top bit, which a vector of pixels tests at once.
static_assert(opaque_alpha == 128);

using Lanes = uint32_t __attribute__((vector_size(16)));
constexpr size_t lane_count = sizeof(Lanes) / sizeof(uint32_t);

// Colours (red in the low byte) as the renderer's pixels: blue, green, red, then 255 for an
// opaque pixel, or, with `keep_alpha` unset, for every pixel; otherwise 0.
void to_renderer_pixels(const uint32_t* colours, size_t count, bool keep_alpha, uint8_t* out) {
  const uint32_t alpha_of_all = keep_alpha ? 0u : 0xFF000000u;
  size_t i = 0;
  for (; i + lane_count <= count; i += lane_count) {
    Lanes c;
    std::memcpy(&c, colours + i, sizeof c);
    const Lanes alpha = static_cast<Lanes>(c >= 0x80000000u) << 24;
    const Lanes value =
        (alpha | alpha_of_all) | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    std::memcpy(out + 4 * i, &value, sizeof value);
  }
  for (; i < count; ++i) {
    const uint32_t c = colours[i];
    const uint32_t value = (opaque(c) ? 0xFF000000u : 0u) | alpha_of_all | renderer_colour(c);
    std::memcpy(out + 4 * i, &value, 4);
  }
}

// Whether every pixel is opaque.
bool all_opaque(const uint32_t* colours, size_t count) {
  size_t i = 0;
  Lanes all = ~Lanes{};
  for (; i + lane_count <= count; i += lane_count) {
    Lanes c;
    std::memcpy(&c, colours + i, sizeof c);
    all &= c;
  }
  bool whole = true;
  for (size_t k = 0; k < lane_count; ++k) whole = whole && (all[k] >> 31) != 0;
  for (; i < count; ++i) whole = whole && opaque(colours[i]);
  return whole;
}

}  // namespace

Image_Strip_Producer::Image_Strip_Producer(Strip_Recipe recipe)
    : m_recipe(std::move(recipe)),
      m_sampler(*m_recipe.image, m_recipe.map, m_recipe.x0, m_recipe.x1 - m_recipe.x0 + 1),
      m_width(m_recipe.x1 - m_recipe.x0 + 1),
      m_row_bytes(bytes_for(m_width)),
      m_strip_rows(static_cast<int32_t>(std::max<size_t>(1, max_strip_bytes / m_row_bytes))),
      m_strip_count(static_cast<size_t>((m_recipe.y1 - m_recipe.y0) / m_strip_rows + 1)),
      m_colours(static_cast<size_t>(m_width)),
      m_clip_rows(m_recipe.form == Strip_Recipe::Form::rows && m_recipe.clip != nullptr
                      ? std::make_unique<corra::Clip_Rows>(*m_recipe.clip, m_recipe.y0, m_recipe.y1)
                      : nullptr),
      m_thread(&Image_Strip_Producer::run, this) {}

Image_Strip_Producer::~Image_Strip_Producer() {
  {
    const std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

const Ready_Strip* Image_Strip_Producer::next() {
  std::unique_lock lock(m_mutex);
  if (m_holding) {
    ++m_released;
    m_holding = false;
    m_changed.notify_all();
  }
  m_changed.wait(lock,
                 [this] { return m_error || m_made > m_released || m_made == m_strip_count; });
  if (m_error) std::rethrow_exception(m_error);
  if (m_made == m_released) return nullptr;
  m_holding = true;
  return &m_slots[m_released % slot_count];
}

void Image_Strip_Producer::run() noexcept {
  try {
    for (size_t index = 0; index < m_strip_count; ++index) {
      {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stop || index < m_released + slot_count; });
        if (m_stop) return;
      }
      // The slot is the producer's alone until the strip is counted as made.
      make(index, m_slots[index % slot_count]);
      {
        const std::lock_guard lock(m_mutex);
        m_made = index + 1;
      }
      m_changed.notify_all();
    }
  } catch (...) {
    {
      const std::lock_guard lock(m_mutex);
      m_error = std::current_exception();
    }
    m_changed.notify_all();
  }
}

size_t Image_Strip_Producer::bytes_for(int32_t pixels) const {
  const auto n = static_cast<size_t>(pixels);
  if (m_recipe.form == Strip_Recipe::Form::rgb) return 4 * n;
  return m_recipe.color_system == 1 ? 4 * n : m_recipe.color_system == 2 ? (n + 7) / 8 : n;
}

void Image_Strip_Producer::make(size_t index, Ready_Strip& strip) {
  const int32_t top = m_recipe.y1 - static_cast<int32_t>(index) * m_strip_rows;
  const int32_t rows = std::min(m_strip_rows, top - m_recipe.y0 + 1);
  strip.calls.clear();
  strip.bytes.resize(m_row_bytes * static_cast<size_t>(rows));
  if (m_recipe.form == Strip_Recipe::Form::rgb) {
    make_rgb(top, rows, strip);
  } else {
    make_rows(top, rows, strip);
  }
}

void Image_Strip_Producer::make_rgb(int32_t top, int32_t rows, Ready_Strip& strip) {
  const auto width = static_cast<size_t>(m_width);
  int64_t previous_image_row = -2;
  for (int32_t j = 0; j < rows; ++j) {
    uint8_t* row = strip.bytes.data() + 4 * width * static_cast<size_t>(j);
    // Device rows that show the same image row are alike (the device clips them itself).
    const int64_t image_row = m_sampler.image_row(top - j);
    if (j > 0 && image_row != -2 && image_row == previous_image_row) {
      std::memcpy(row, row - 4 * width, 4 * width);
      continue;
    }
    previous_image_row = image_row;
    m_sampler.row(top - j, m_colours.data());
    // Blue, green, red, alpha; alpha 0 leaves the page alone.
    to_renderer_pixels(m_colours.data(), width, true, row);
  }
  strip.calls.push_back({m_recipe.x0, top, m_recipe.x1, top - rows + 1, 4 * width, 0});
}

void Image_Strip_Producer::convert(int32_t first, int32_t last, uint8_t* out) {
  if (m_recipe.color_system == 1) {
    // Blue, green, red, fourth byte 255.
    to_renderer_pixels(m_colours.data() + first, static_cast<size_t>(last - first + 1), false, out);
  } else if (m_recipe.color_system == 0) {
    // A scaled-up image repeats each colour along the row: the lookup is made once a run.
    uint32_t last_key = 0;
    uint8_t last_index = 0;
    bool have_last = false;
    for (int32_t i = first; i <= last; ++i) {
      const uint32_t key = m_colours[static_cast<size_t>(i)] & 0x00FFFFFFu;
      if (!have_last || key != last_key) {
        auto found = m_indexes.find(key);
        if (found == m_indexes.end()) {
          found = m_indexes.emplace(key, m_recipe.nearest_index(renderer_colour(key))).first;
        }
        last_key = key;
        last_index = found->second;
        have_last = true;
      }
      out[i - first] = last_index;
    }
  } else {
    std::fill(out, out + bytes_for(last - first + 1), uint8_t{0});
    for (int32_t i = first; i <= last; ++i) {
      const bool is_black = black(m_colours[static_cast<size_t>(i)]);
      if (m_recipe.bitonal_format == ZR_BITONAL_SET_IS_COLOR ? !is_black : is_black) {
        const auto at = static_cast<size_t>(i - first);
        out[at >> 3] = static_cast<uint8_t>(out[at >> 3] | (0x80u >> (at & 7)));
      }
    }
  }
}

void Image_Strip_Producer::hide_clipped(int32_t y) {
  const int32_t x0 = m_recipe.x0;
  const int32_t x1 = m_recipe.x1;
  const auto hide = [&](int64_t from, int64_t to) {
    if (from > to) return;
    std::fill(m_colours.begin() + (from - x0), m_colours.begin() + (to - x0 + 1), 0u);
  };
  // The clip's runs of the row hold the very points point_inside accepts, where a float holds
  // the coordinates exactly; elsewhere its own test decides pixel by pixel.
  if (!corra::Clip_Rows::exact(x0, y) || !corra::Clip_Rows::exact(x1, y)) {
    for (int32_t i = 0; i < m_width; ++i) {
      if (!m_recipe.clip->point_inside({static_cast<float>(x0 + i), static_cast<float>(y), 0.0F})) {
        m_colours[static_cast<size_t>(i)] = 0;
      }
    }
    return;
  }
  int64_t next = x0;  // the first column not yet passed
  for (const corra::Column_Run& run : m_clip_rows->row(y)) {
    if (run.last < x0) continue;
    if (run.first > x1) break;
    hide(next, int64_t{run.first} - 1);
    next = std::max<int64_t>(next, int64_t{run.last} + 1);
  }
  hide(next, x1);
}

void Image_Strip_Producer::make_rows(int32_t top, int32_t rows, Ready_Strip& strip) {
  const int32_t x0 = m_recipe.x0;
  const ZR_Contour_Set_Data* clip = m_recipe.clip;
  // Rows without holes go together as one rectangle; a row with holes goes as its visible runs,
  // each repacked from its first pixel after the strip's rows.
  int32_t block_top = top;
  int32_t block_rows = 0;
  const auto end_block = [&] {
    if (block_rows == 0) return;
    strip.calls.push_back({x0, block_top, m_recipe.x1, block_top - block_rows + 1, m_row_bytes,
                           m_row_bytes * static_cast<size_t>(top - block_top)});
    block_rows = 0;
  };
  int64_t previous_image_row = -2;
  bool previous_whole = false;
  for (int32_t j = 0; j < rows; ++j) {
    const int32_t y = top - j;
    // An image scaled up shows each of its rows on several device rows: without a clip a whole
    // row converts as the one before it.
    const int64_t image_row = m_sampler.image_row(y);
    if (clip == nullptr && j > 0 && previous_whole && image_row != -2 &&
        image_row == previous_image_row) {
      uint8_t* row = strip.bytes.data() + m_row_bytes * static_cast<size_t>(j);
      std::memcpy(row, row - m_row_bytes, m_row_bytes);
      ++block_rows;
      continue;
    }
    previous_image_row = image_row;
    m_sampler.row(y, m_colours.data());
    // Pixels outside the clip become alpha 0; only opaque pixels are handed over.
    if (clip != nullptr) hide_clipped(y);
    const bool whole = all_opaque(m_colours.data(), m_colours.size());
    previous_whole = whole;
    if (whole) {
      convert(0, m_width - 1, strip.bytes.data() + m_row_bytes * static_cast<size_t>(j));
      if (block_rows == 0) block_top = y;
      ++block_rows;
      continue;
    }
    end_block();
    for (int32_t i = 0; i < m_width;) {
      if (!opaque(m_colours[static_cast<size_t>(i)])) {
        ++i;
        continue;
      }
      int32_t end = i;
      while (end < m_width && opaque(m_colours[static_cast<size_t>(end)])) ++end;
      const size_t bytes = bytes_for(end - i);
      const size_t offset = strip.bytes.size();
      strip.bytes.resize(offset + bytes);
      convert(i, end - 1, strip.bytes.data() + offset);
      strip.calls.push_back({x0 + i, y, x0 + end - 1, y, bytes, offset});
      i = end;
    }
  }
  end_block();
}

}  // namespace lindram::host
