// Decodes PWG Raster with libcups' own reader, so that tests check printer data with code that
// nobody here wrote.
#pragma once

#include <cups/raster.h>

#include <cstdint>
#include <span>
#include <vector>

namespace lindram::test {

struct Pwg_Page {
  cups_page_header2_t header;
  std::vector<std::uint8_t> pixels;  // cupsHeight rows of cupsBytesPerLine bytes

  // The pixel's bytes: 3 for sRGB, 1 for sGray.
  std::span<const std::uint8_t> pixel(unsigned x, unsigned y) const;
};

// Every page of one stream. A stream that libcups cannot read gives the pages before the fault;
// `complete` tells whether the whole stream was read.
struct Pwg_Stream {
  std::vector<Pwg_Page> pages;
  bool complete = false;
};
Pwg_Stream read_pwg(std::span<const std::uint8_t> bytes);

}  // namespace lindram::test
