#include "host/image_strip_producer.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "host/image_strip_kernels.h"
#include "platform/corra/zr_bitonal_format.h"
#include "platform/corra/zr_contour_set_data.h"

namespace lindram::host {

using namespace strip_kernels;

namespace {

constexpr size_t max_strip_bytes = size_t{512} << 10;
// Rows of a strip at most, whatever few bytes they share: the calls stay few.
constexpr int32_t max_strip_rows = 4096;

// The bitonal page's black: the device's rule for every colour it is given.
bool black(uint32_t rgba) { return (rgba & 0x00FFFFFFu) == 0; }

}  // namespace

Image_Strip_Producer::Image_Strip_Producer(Strip_Recipe recipe, bool own_thread)
    : m_recipe(std::move(recipe)),
      m_sampler(*m_recipe.image, m_recipe.map, m_recipe.x0, m_recipe.x1 - m_recipe.x0 + 1),
      m_width(m_recipe.x1 - m_recipe.x0 + 1),
      m_row_bytes(bytes_for(m_width)),
      m_from_runs(m_sampler.axis_aligned() &&
                  (m_recipe.form == Strip_Recipe::Form::rgb ||
                   (m_recipe.color_system == 1 && m_recipe.clip == nullptr))),
      m_next_top(m_recipe.y1),
      m_colours(static_cast<size_t>(m_width)),
      m_run_colours(m_from_runs ? m_sampler.runs().size() : 0),
      m_run_pixels(m_run_colours.size()),
      m_clip_rows(m_recipe.form == Strip_Recipe::Form::rows && m_recipe.clip != nullptr
                      ? std::make_unique<corra::Clip_Rows>(*m_recipe.clip, m_recipe.y0, m_recipe.y1)
                      : nullptr),
      m_ring([this] { return m_next_top >= m_recipe.y0; },
             [this](Ready_Strip& strip) { make(strip); }, own_thread) {}

const Ready_Strip* Image_Strip_Producer::next() { return m_ring.take(); }

size_t Image_Strip_Producer::bytes_for(int32_t pixels) const {
  const auto n = static_cast<size_t>(pixels);
  if (m_recipe.form == Strip_Recipe::Form::rgb) return 4 * n;
  return m_recipe.color_system == 1 ? 4 * n : m_recipe.color_system == 2 ? (n + 7) / 8 : n;
}

void Image_Strip_Producer::make(Ready_Strip& strip) {
  strip.calls.clear();
  size_t used = 0;
  // A device row is a call of its own, or one more row of the call before when its bytes follow
  // that call's last row.
  const auto add_row = [&](int32_t y, size_t offset) {
    if (!strip.calls.empty()) {
      Strip_Call& call = strip.calls.back();
      if (call.bottom == y + 1 && call.left == m_recipe.x0 && call.right == m_recipe.x1 &&
          call.stride == m_row_bytes &&
          call.offset + m_row_bytes * static_cast<size_t>(call.top - call.bottom + 1) == offset) {
        call.bottom = y;
        return;
      }
    }
    strip.calls.push_back({m_recipe.x0, y, m_recipe.x1, y, m_row_bytes, offset});
  };
  int32_t y = m_next_top;
  int32_t rows = 0;
  int64_t shared_image_row = -2;  // the image row whose bytes the last row made holds, if shared
  size_t shared_offset = 0;
  for (; y >= m_recipe.y0 && rows < max_strip_rows; --y, ++rows) {
    // An image scaled up shows each of its rows on several device rows: without a clip they
    // come out alike.
    const int64_t image_row = m_sampler.image_row(y);
    const bool repeated = image_row != -2 && image_row == shared_image_row;
    if (repeated && m_recipe.form == Strip_Recipe::Form::rows) {
      add_row(y, shared_offset);
      continue;
    }
    if (rows > 0 && used + m_row_bytes > max_strip_bytes) break;
    if (repeated) {
      // A DCI image is one call a strip, its rows one after another: the row is copied.
      if (strip.bytes.size() < used + m_row_bytes) strip.bytes.resize(used + m_row_bytes);
      std::memcpy(strip.bytes.data() + used, strip.bytes.data() + used - m_row_bytes, m_row_bytes);
      add_row(y, used);
      used += m_row_bytes;
      continue;
    }
    const size_t offset = used;
    if (make_row(y, strip, used)) {
      add_row(y, offset);
      const bool shareable = m_recipe.form == Strip_Recipe::Form::rgb || m_recipe.clip == nullptr;
      shared_image_row = shareable ? image_row : -2;
      shared_offset = offset;
    } else {
      shared_image_row = -2;
    }
  }
  m_next_top = y;
}

bool Image_Strip_Producer::make_row(int32_t y, Ready_Strip& strip, size_t& used) {
  const size_t offset = used;
  if (strip.bytes.size() < offset + m_row_bytes) strip.bytes.resize(offset + m_row_bytes);
  uint8_t* out = strip.bytes.data() + offset;
  if (m_from_runs) {
    m_sampler.run_colours(y, m_run_colours.data());
    if (make_row_from_runs(out)) {
      used += m_row_bytes;
      return true;
    }
  }
  m_sampler.row(y, m_colours.data());
  if (m_recipe.form == Strip_Recipe::Form::rgb) {
    // Blue, green, red, alpha; alpha 0 leaves the page alone.
    to_renderer_pixels(m_colours.data(), m_colours.size(), true, out);
    used += m_row_bytes;
    return true;
  }
  // Pixels outside the clip become alpha 0; only opaque pixels are handed over.
  if (m_recipe.clip != nullptr) hide_clipped(y);
  if (all_opaque(m_colours.data(), m_colours.size())) {
    convert(0, m_width - 1, out);
    used += m_row_bytes;
    return true;
  }
  make_runs(y, strip, used);
  return false;
}

bool Image_Strip_Producer::make_row_from_runs(uint8_t* out) {
  const bool keep_alpha = m_recipe.form == Strip_Recipe::Form::rgb;
  if (!keep_alpha && !all_opaque(m_run_colours.data(), m_run_colours.size())) return false;
  to_renderer_pixels(m_run_colours.data(), m_run_colours.size(), keep_alpha,
                     reinterpret_cast<uint8_t*>(m_run_pixels.data()));
  expand_runs(m_run_pixels.data(), m_sampler.runs(), static_cast<size_t>(m_width), out);
  return true;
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

void Image_Strip_Producer::make_runs(int32_t y, Ready_Strip& strip, size_t& used) {
  const int32_t x0 = m_recipe.x0;
  for (int32_t i = 0; i < m_width;) {
    if (!opaque(m_colours[static_cast<size_t>(i)])) {
      ++i;
      continue;
    }
    int32_t end = i;
    while (end < m_width && opaque(m_colours[static_cast<size_t>(end)])) ++end;
    const size_t bytes = bytes_for(end - i);
    if (strip.bytes.size() < used + bytes) strip.bytes.resize(used + bytes);
    convert(i, end - 1, strip.bytes.data() + used);
    strip.calls.push_back({x0 + i, y, x0 + end - 1, y, bytes, used});
    used += bytes;
    i = end;
  }
}

}  // namespace lindram::host
