#include "platform/engine/pwg_page_writer.h"

#include <cups/raster.h>
#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Bands waiting for the encoder; enough to ride out a slow stretch of encoding without holding
// more than a few megabytes of an A0 page.
constexpr std::size_t queue_limit = 32;

}  // namespace

struct Pwg_Page_Writer::Raster {
  cups_raster_t* stream = nullptr;
  ~Raster() {
    if (stream != nullptr) cupsRasterClose(stream);
  }
};

struct Outbox_Access {
  static ssize_t write(void* context, unsigned char* buffer, std::size_t length) {
    auto* writer = static_cast<Pwg_Page_Writer*>(context);
    std::lock_guard lock(writer->m_mutex);
    writer->m_outbox.insert(writer->m_outbox.end(), buffer, buffer + length);
    return static_cast<ssize_t>(length);
  }
};

Pwg_Page_Writer::Pwg_Page_Writer(const Pwg_Page_Format& format)
    : m_format(format), m_raster(std::make_unique<Raster>()) {
  m_held = m_format.width <= 0 || m_format.height <= 0;
  if (!m_held) {
    start_stream(m_format.width, m_format.height);
    m_encoder = std::thread([this] { encode_loop(); });
  }
}

Pwg_Page_Writer::~Pwg_Page_Writer() {
  {
    std::lock_guard lock(m_mutex);
    m_closing = true;
    m_queue.clear();
  }
  m_changed.notify_all();
  if (m_encoder.joinable()) m_encoder.join();
}

void Pwg_Page_Writer::start_stream(int width, int height) {
  m_format.width = width;
  m_format.height = height;
  const std::size_t channels = m_format.colour ? 3 : 1;
  m_bytes_per_row = static_cast<std::size_t>(width) * channels;

  cups_page_header2_t header;
  std::memset(&header, 0, sizeof header);
  std::snprintf(header.MediaType, sizeof header.MediaType, "%s", m_format.media_type.c_str());
  header.HWResolution[0] = static_cast<unsigned>(m_format.resolution_x);
  header.HWResolution[1] = static_cast<unsigned>(m_format.resolution_y);
  // The page is the printable area: its size in points follows from pixels and resolution.
  header.PageSize[0] =
      static_cast<unsigned>(std::lround(static_cast<double>(width) * 72.0 / m_format.resolution_x));
  header.PageSize[1] = static_cast<unsigned>(
      std::lround(static_cast<double>(height) * 72.0 / m_format.resolution_y));
  header.NumCopies = 1;
  header.cupsWidth = static_cast<unsigned>(width);
  header.cupsHeight = static_cast<unsigned>(height);
  header.cupsBitsPerColor = 8;
  header.cupsBitsPerPixel = static_cast<unsigned>(8 * channels);
  header.cupsBytesPerLine = static_cast<unsigned>(m_bytes_per_row);
  header.cupsColorOrder = CUPS_ORDER_CHUNKED;
  header.cupsColorSpace = m_format.colour ? CUPS_CSPACE_SRGB : CUPS_CSPACE_SW;
  header.cupsNumColors = static_cast<unsigned>(channels);
  header.cupsInteger[0] = 1;  // total page count of the stream

  m_raster->stream = cupsRasterOpenIO(&Outbox_Access::write, this, CUPS_RASTER_WRITE_PWG);
  if (m_raster->stream == nullptr || cupsRasterWriteHeader2(m_raster->stream, &header) == 0) {
    std::lock_guard lock(m_mutex);
    m_failed = true;
  }
}

void Pwg_Page_Writer::convert_row(const std::uint8_t* source, int source_width,
                                  std::uint8_t* destination) const {
  const int width = m_format.width;
  const int shown = std::min(source_width, width);
  if (m_format.colour) {
    // Four bytes at a time, each store's fourth byte overwritten by the next pixel; the last
    // pixel takes its three bytes alone so that nothing is written past the row.
    int x = 0;
    for (; x + 1 < shown; ++x, source += 4, destination += 3) std::memcpy(destination, source, 4);
    if (x < shown) {
      std::memcpy(destination, source, 3);
      destination += 3;
    }
    std::memset(destination, 255, static_cast<std::size_t>(width - shown) * 3);
  } else {
    for (int x = 0; x < shown; ++x, source += 4) {
      *destination++ =
          static_cast<std::uint8_t>((30 * source[0] + 59 * source[1] + 11 * source[2]) / 100);
    }
    std::memset(destination, 255, static_cast<std::size_t>(width - shown));
  }
}

void Pwg_Page_Writer::add_band(const std::uint8_t* pixels, std::size_t stride, int band_width,
                               int rows) {
  if (m_held) {
    if (m_format.width <= 0) m_format.width = band_width;
    const std::size_t channels = m_format.colour ? 3 : 1;
    m_bytes_per_row = static_cast<std::size_t>(m_format.width) * channels;
    for (int r = 0; r < rows; ++r) {
      const std::size_t at = m_held_rows.size();
      m_held_rows.resize(at + m_bytes_per_row);
      convert_row(pixels + static_cast<std::size_t>(r) * stride, band_width,
                  m_held_rows.data() + at);
    }
    m_rows_added += rows;
    return;
  }
  const int kept = std::min(rows, m_format.height - m_rows_added);
  if (kept <= 0) return;
  Band band;
  band.rows = kept;
  band.width = band_width;
  {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.size() < queue_limit || m_closing; });
    if (!m_spare.empty()) {
      band.bytes = std::move(m_spare.back());
      m_spare.pop_back();
    }
  }
  const std::size_t source_row = static_cast<std::size_t>(band_width) * 4;
  band.bytes.resize(source_row * static_cast<std::size_t>(kept));
  for (int r = 0; r < kept; ++r) {
    std::memcpy(band.bytes.data() + source_row * static_cast<std::size_t>(r),
                pixels + static_cast<std::size_t>(r) * stride, source_row);
  }
  m_rows_added += kept;
  {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(band));
  }
  m_changed.notify_all();
}

void Pwg_Page_Writer::write_rows(const std::uint8_t* bytes, int rows) {
  if (m_raster->stream == nullptr || rows <= 0) return;
  const std::size_t length = m_bytes_per_row * static_cast<std::size_t>(rows);
  // libcups takes the pixels as non-const but only reads them.
  if (cupsRasterWritePixels(m_raster->stream, const_cast<std::uint8_t*>(bytes),
                            static_cast<unsigned>(length)) != length) {
    std::lock_guard lock(m_mutex);
    m_failed = true;
  }
  m_rows_written += rows;
}

void Pwg_Page_Writer::encode_loop() {
  std::vector<std::uint8_t> converted;
  for (;;) {
    Band band;
    {
      std::unique_lock lock(m_mutex);
      m_changed.wait(lock, [this] { return !m_queue.empty() || m_closing; });
      if (m_queue.empty()) return;
      band = std::move(m_queue.front());
      m_queue.pop_front();
    }
    m_changed.notify_all();
    const std::size_t source_row = static_cast<std::size_t>(band.width) * 4;
    converted.resize(m_bytes_per_row * static_cast<std::size_t>(band.rows));
    for (int r = 0; r < band.rows; ++r) {
      convert_row(band.bytes.data() + source_row * static_cast<std::size_t>(r), band.width,
                  converted.data() + m_bytes_per_row * static_cast<std::size_t>(r));
    }
    write_rows(converted.data(), band.rows);
    std::lock_guard lock(m_mutex);
    m_spare.push_back(std::move(band.bytes));
  }
}

void Pwg_Page_Writer::finish() {
  if (m_held) {
    if (m_format.width <= 0) m_format.width = 1;
    const int height = std::max(m_rows_added, 1);
    start_stream(m_format.width, height);
    write_rows(m_held_rows.data(), m_rows_added);
    m_held_rows = {};
  } else {
    {
      std::lock_guard lock(m_mutex);
      m_closing = true;
    }
    m_changed.notify_all();
    m_encoder.join();
  }
  // Rows the driver never sent print white.
  const int missing = m_format.height - m_rows_written;
  if (missing > 0) {
    const std::vector<std::uint8_t> white(m_bytes_per_row, 255);
    for (int r = 0; r < missing; ++r) write_rows(white.data(), 1);
  }
  if (m_raster->stream != nullptr) {
    cupsRasterClose(m_raster->stream);
    m_raster->stream = nullptr;
  }
}

void Pwg_Page_Writer::collect(const Pwg_Sink& sink) {
  std::vector<std::uint8_t> ready;
  {
    std::lock_guard lock(m_mutex);
    ready.swap(m_outbox);
  }
  if (!ready.empty()) sink(ready);
}

bool Pwg_Page_Writer::failed() const {
  std::lock_guard lock(m_mutex);
  return m_failed;
}

}  // namespace engine
