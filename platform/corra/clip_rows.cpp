#include "platform/corra/clip_rows.h"

#include <algorithm>
#include <cmath>

#include "platform/corra/zr_contour_set_data.h"

namespace corra {
namespace {

constexpr int64_t bucket_rows = 16;
// Rows kept for asking again: a window taller than this is not kept row by row.
constexpr int64_t most_rows_kept = int64_t{1} << 21;
constexpr size_t most_runs_kept = (size_t{32} << 20) / sizeof(Column_Run);

// ceil of a crossing, held within a range that any column compares with correctly.
int64_t ceil_column(double crossing) {
  constexpr double far = 4.0e12;
  return static_cast<int64_t>(std::ceil(std::clamp(crossing, -far, far)));
}

}  // namespace

Clip_Rows::Clip_Rows(const ZR_Contour_Set_Data& clip, int32_t y_low, int32_t y_high)
    : m_y_low(y_low), m_y_high(y_high) {
  const auto ring = clip.points();
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    const Edge e{ring[i].x, ring[i].y, ring[i + 1].x, ring[i + 1].y};
    if (e.ay != e.by) m_edges.push_back(e);
  }
  if (y_low > y_high) return;
  const int64_t rows = int64_t{y_high} - y_low + 1;
  const auto buckets = static_cast<size_t>((rows + bucket_rows - 1) / bucket_rows);
  // The buckets an edge reaches: rows ceil(low) to ceil(high) - 1 within the rows asked for.
  const auto reach = [&](const Edge& e, int64_t& first, int64_t& last) {
    const double low = std::min(e.ay, e.by);
    const double high = std::max(e.ay, e.by);
    const int64_t from =
        std::max<int64_t>(static_cast<int64_t>(std::ceil(std::max(low, -4.0e12))), y_low);
    const int64_t to =
        std::min<int64_t>(static_cast<int64_t>(std::ceil(std::min(high, 4.0e12))) - 1, y_high);
    if (from > to) return false;
    first = (from - y_low) / bucket_rows;
    last = (to - y_low) / bucket_rows;
    return true;
  };
  std::vector<uint32_t> counts(buckets + 1, 0);
  for (const Edge& e : m_edges) {
    int64_t first = 0;
    int64_t last = 0;
    if (!reach(e, first, last)) continue;
    for (int64_t b = first; b <= last; ++b) ++counts[static_cast<size_t>(b)];
  }
  m_bucket_start.assign(buckets + 1, 0);
  for (size_t b = 0; b < buckets; ++b) m_bucket_start[b + 1] = m_bucket_start[b] + counts[b];
  m_bucket_edges.resize(m_bucket_start[buckets]);
  std::vector<uint32_t> filled(m_bucket_start.begin(), m_bucket_start.end() - 1);
  for (size_t i = 0; i < m_edges.size(); ++i) {
    int64_t first = 0;
    int64_t last = 0;
    if (!reach(m_edges[i], first, last)) continue;
    for (int64_t b = first; b <= last; ++b) {
      m_bucket_edges[filled[static_cast<size_t>(b)]++] = static_cast<uint32_t>(i);
    }
  }
  if (rows <= most_rows_kept) {
    m_row_at.assign(static_cast<size_t>(rows), -1);
    m_row_count.assign(static_cast<size_t>(rows), 0);
  }
}

void Clip_Rows::compute(int32_t y, std::vector<Column_Run>& out) {
  out.clear();
  m_crossings.clear();
  const double py = y;
  // The same test and the same crossing as point_inside's, edge by edge.
  const auto cross = [&](const Edge& e) {
    if ((e.ay > py) == (e.by > py)) return;
    const double crossing = e.ax + (py - e.ay) * (e.bx - e.ax) / (e.by - e.ay);
    // A point x is left of the crossing exactly when x < ceil(crossing).
    m_crossings.push_back(ceil_column(crossing));
  };
  if (y >= m_y_low && y <= m_y_high) {
    const auto b = static_cast<size_t>((int64_t{y} - m_y_low) / bucket_rows);
    for (uint32_t k = m_bucket_start[b]; k < m_bucket_start[b + 1]; ++k) {
      cross(m_edges[m_bucket_edges[k]]);
    }
  } else {
    for (const Edge& e : m_edges) cross(e);
  }
  std::sort(m_crossings.begin(), m_crossings.end());
  // A point is inside when an odd number of crossings lie right of it: between the first and
  // second crossing, the third and fourth, and so on.
  for (size_t i = 0; i + 1 < m_crossings.size(); i += 2) {
    const int64_t first = std::max<int64_t>(m_crossings[i], INT32_MIN);
    const int64_t last = std::min<int64_t>(m_crossings[i + 1] - 1, INT32_MAX);
    if (first > last) continue;
    if (!out.empty() && out.back().last + int64_t{1} >= first) {
      out.back().last = static_cast<int32_t>(last);
    } else {
      out.push_back({static_cast<int32_t>(first), static_cast<int32_t>(last)});
    }
  }
}

std::span<const Column_Run> Clip_Rows::row(int32_t y) {
  if (m_row_at.empty() || y < m_y_low || y > m_y_high) {
    compute(y, m_scratch);
    return m_scratch;
  }
  const auto index = static_cast<size_t>(int64_t{y} - m_y_low);
  if (m_row_at[index] >= 0) {
    return {m_kept.data() + m_row_at[index], static_cast<size_t>(m_row_count[index])};
  }
  compute(y, m_scratch);
  if (m_kept.size() + m_scratch.size() <= most_runs_kept) {
    m_row_at[index] = static_cast<int64_t>(m_kept.size());
    m_row_count[index] = static_cast<int32_t>(m_scratch.size());
    m_kept.insert(m_kept.end(), m_scratch.begin(), m_scratch.end());
  }
  return m_scratch;
}

}  // namespace corra
