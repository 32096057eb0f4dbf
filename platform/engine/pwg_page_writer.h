// One page of PWG Raster written with libcups. Bands arrive as R, G, B, 0 pixels on the caller's
// thread and are copied to a queue; an encoding thread that owns libcups' writer converts them to
// the page's format and encodes them, so that the caller's work on the next band overlaps both. The
// encoded bytes wait in an outbox until the caller collects them: the engine hands printer data
// back only on the thread that called it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct Pwg_Page_Format {
  int width = 0;   // pixels; 0: the first band's width
  int height = 0;  // rows; 0: settled by the rows that arrive (the page is then held in memory)
  int resolution_x = 0;
  int resolution_y = 0;
  bool colour = true;      // sRGB 8-bit, else sGray 8-bit
  std::string media_type;  // PWG media-type keyword
};

// Receives the encoded bytes, in order.
using Pwg_Sink = std::function<void(std::span<const std::uint8_t>)>;

class Pwg_Page_Writer {
 public:
  // Writes the stream's synchronisation word and the page header at once when the height is
  // known, so that they are ready for the next collect.
  explicit Pwg_Page_Writer(const Pwg_Page_Format& format);
  // Stops the encoding thread; whatever was not collected is dropped.
  ~Pwg_Page_Writer();
  Pwg_Page_Writer(const Pwg_Page_Writer&) = delete;
  Pwg_Page_Writer& operator=(const Pwg_Page_Writer&) = delete;

  // Rows beyond the page height are dropped; a narrower band is padded with white, a wider one
  // cut. Blocks while the queue is full.
  void add_band(const std::uint8_t* pixels, std::size_t stride, int band_width, int rows);
  // Fills the rows never sent with white and ends the stream; everything is encoded when it
  // returns.
  void finish();
  // Hands every encoded byte so far to the sink, on the calling thread.
  void collect(const Pwg_Sink& sink);

  // Whether libcups refused the header or a write (a page it cannot describe).
  bool failed() const;

 private:
  // Rows as the caller gave them (R, G, B, 0), converted on the encoding thread.
  struct Band {
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int rows = 0;
  };

  void start_stream(int width, int height);
  void convert_row(const std::uint8_t* source, int source_width, std::uint8_t* destination) const;
  void encode_loop();
  void write_rows(const std::uint8_t* bytes, int rows);
  friend struct Outbox_Access;

  Pwg_Page_Format m_format;
  std::size_t m_bytes_per_row = 0;
  int m_rows_added = 0;    // caller's side
  int m_rows_written = 0;  // encoder's side
  bool m_held = false;     // height unknown: rows are kept until finish
  std::vector<std::uint8_t> m_held_rows;

  struct Raster;
  std::unique_ptr<Raster> m_raster;

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Band> m_queue;
  std::vector<std::vector<std::uint8_t>> m_spare;  // buffers of encoded bands, for reuse
  std::vector<std::uint8_t> m_outbox;
  bool m_closing = false;
  bool m_failed = false;
  std::thread m_encoder;
};

}  // namespace engine
