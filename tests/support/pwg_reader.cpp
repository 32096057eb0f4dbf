/*
 * Decodes a PWG Raster byte span with libcups. A Source over the span feeds cupsRasterOpenIO
 * through read_source. read_pwg then reads a header and its rows for each page, until a header
 * read fails or a row comes back short. Pwg_Page::pixel picks one pixel's bytes out of a page's
 * stored rows.
 */
#include "tests/support/pwg_reader.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>

namespace lindram::test {

namespace {

struct Source {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

ssize_t read_source(void* context, unsigned char* buffer, std::size_t length) {
  auto* source = static_cast<Source*>(context);
  // at never passes the span's size, so the remaining count cannot wrap. At the end of the span
  // this returns 0.
  const std::size_t n = std::min(length, source->bytes.size() - source->at);
  std::memcpy(buffer, source->bytes.data() + source->at, n);
  source->at += n;
  return static_cast<ssize_t>(n);
}

}  // namespace

std::span<const std::uint8_t> Pwg_Page::pixel(unsigned x, unsigned y) const {
  // Bytes per pixel come from the bits per pixel: 24 bits gives 3 and 8 gives 1.
  const unsigned size = header.cupsBitsPerPixel / 8;
  return std::span(pixels).subspan(
      static_cast<std::size_t>(y) * header.cupsBytesPerLine + static_cast<std::size_t>(x) * size,
      size);
}

Pwg_Stream read_pwg(std::span<const std::uint8_t> bytes) {
  Pwg_Stream stream;
  Source source{bytes};
  cups_raster_t* raster = cupsRasterOpenIO(&read_source, &source, CUPS_RASTER_READ);
  if (raster == nullptr) return stream;
  for (;;) {
    Pwg_Page page;
    if (cupsRasterReadHeader2(raster, &page.header) == 0) {
      // A header read that fails exactly at the end of the bytes marks the stream complete. A
      // failure earlier leaves complete false.
      stream.complete = source.at == bytes.size();
      break;
    }
    page.pixels.resize(static_cast<std::size_t>(page.header.cupsBytesPerLine) *
                       page.header.cupsHeight);
    bool whole = true;
    for (unsigned y = 0; y < page.header.cupsHeight && whole; ++y) {
      whole = cupsRasterReadPixels(
                  raster,
                  page.pixels.data() + static_cast<std::size_t>(y) * page.header.cupsBytesPerLine,
                  page.header.cupsBytesPerLine) == page.header.cupsBytesPerLine;
    }
    // A page missing rows is dropped, and reading stops with complete still false.
    if (!whole) break;
    stream.pages.push_back(std::move(page));
  }
  cupsRasterClose(raster);
  return stream;
}

}  // namespace lindram::test
