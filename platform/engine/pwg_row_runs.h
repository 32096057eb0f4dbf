// The rows of a PWG Raster page as the stream holds them: each row's pixels as runs (a repeated
// pixel, or up to 128 pixels as they are), each line with a count of how often it repeats. Rows
// come as R, G, B, x pixels, 4 bytes each, and are encoded straight into the page's colour space
// (sRGB, 3 bytes a pixel, or sGray, 1 byte). A stretch of rows encodes on its own; stretches
// joined in order give the stream of the whole page, the same as had it been encoded in one go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/pwg_row_kernels.h"

namespace engine {

// A row's encoding: at most (bytes a pixel + 1) x width bytes.
class Pwg_Line {
 public:
  const std::uint8_t* data() const { return m_bytes.get(); }
  std::size_t size() const { return m_size; }

 private:
  friend class Pwg_Row_Runs;
  std::unique_ptr<std::uint8_t[]> m_bytes;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

// One line and how many rows in a row print it; the stream gives it in groups of at most 256.
struct Pwg_Line_Run {
  Pwg_Line line;
  std::uint64_t rows = 0;
};

// Appends a run to the stream as its groups: the count less one, then the line.
void append_run(const Pwg_Line_Run& run, std::vector<std::uint8_t>& out);

// What a stretch of rows encoded to. The run still open at its end may go on in the next stretch.
struct Pwg_Stretch {
  std::uint64_t continued = 0;  // rows at the start that repeat the row before the stretch
  std::vector<std::uint8_t>
      closed;         // the runs that ended within the stretch, as the stream has them
  Pwg_Line_Run open;  // rows 0 when every row continued the row before
};

class Pwg_Row_Runs {
 public:
  // `kernels`: the loops over the rows' pixels, of the widest vectors unless a test says.
  Pwg_Row_Runs(int width, bool colour, Pwg_Row_Kernels kernels = Pwg_Row_Kernels());

  // Begins a stretch. `previous` is the row just before it (null at the top of the page); it
  // must stay readable until the first row is added.
  void start(const std::uint8_t* previous);
  // Begins the next stretch straight after the rows added so far.
  void next_stretch();
  // Adds the next row of `width` pixels. It must stay readable until the next row is added or
  // `keep_last_row` is called.
  void add(const std::uint8_t* pixels);
  // Adds `count` more rows like the last one added.
  void repeat_last(std::uint64_t count);
  // Lets the caller reuse the memory of the last row added: the next row is held against the
  // last row's encoding, or against a copy of its pixels where that is quicker.
  void keep_last_row();

  Pwg_Stretch& stretch() { return m_stretch; }

 private:
  void encode(const std::uint8_t* page_pixels, Pwg_Line& out) const;
  void close_open_run();
  void add_colour(const std::uint8_t* pixels);
  void start_run();

  int m_width;
  bool m_colour;
  Pwg_Row_Kernels m_kernels;
  std::size_t m_line_capacity;
  Pwg_Stretch m_stretch;
  Pwg_Line m_scratch;
  // Colour: the last row as given, or its copy in `m_kept_pixels`, or null once the caller may
  // have reused it; then `m_kept` holds the last row's encoding when no run is open. Grey: the
  // last two rows converted.
  const std::uint8_t* m_previous = nullptr;
  std::vector<std::uint8_t> m_kept_pixels;
  Pwg_Line m_kept;
  bool m_kept_valid = false;
  // Whether the last row repeated the one before: rows tend to come in stretches of repeats or
  // of changes, and a changed row is encoded at once rather than first compared in vain.
  bool m_last_repeated = false;
  std::vector<std::uint8_t> m_grey[2];
  int m_grey_current = 0;
  bool m_have_previous = false;
};

}  // namespace engine
