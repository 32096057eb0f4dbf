// One page of PWG Raster. libcups writes the stream's synchronisation word and the page header;
// the rows are encoded here, straight from the caller's R, G, B, 0 bands into the page's colour
// space. Where the process may run on more than one processor, rows are copied into blocks that
// encoding threads take in turn, and the blocks' encodings are joined in order on the caller's
// thread, so that the stream is the one a single encoder would have written. On one processor the
// caller's thread encodes each band as it comes, straight from the caller's memory. The encoded
// bytes wait in an outbox until the caller collects them: the engine hands printer data back only
// on the thread that called it.
//
// Running out of memory, on the caller's thread or on an encoding thread, throws std::bad_alloc
// from the call that adds or finishes the page (an encoding thread's failure from the call that
// joins its block), and from every call of the two after it: the page is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/pwg_row_runs.h"

namespace engine {

struct Pwg_Page_Format {
  int width = 0;   // pixels; 0: the first band's width
  int height = 0;  // rows; 0: settled by the rows that arrive (the page is then held in memory)
  int resolution_x = 0;
  int resolution_y = 0;
  bool colour = true;      // sRGB 8-bit, else sGray 8-bit
  std::string media_type;  // PWG media-type keyword
  // Threads that encode beside the caller, 0 for none (the caller's thread encodes); below 0:
  // none on one processor, one on two, else two fewer than the processors the process may run
  // on. As many of them as can be had are started; without any the caller's thread encodes.
  int encoder_threads = -1;
  // Rows a thread takes at a time; 0: about 512 KiB of pixels.
  int block_rows = 0;
};

// Receives the encoded bytes, in order.
using Pwg_Sink = std::function<void(std::span<const std::uint8_t>)>;

// Makes the n-th encoding from now on (1: the next) fail as when the memory runs out:
// std::bad_alloc where it runs, on an encoding thread for a block, on the caller's thread for a
// band it encodes itself; 0 cancels. For tests of how the failure reaches the caller.
void fail_encoding(int nth);

class Pwg_Page_Writer {
 public:
  // Writes the stream's synchronisation word and the page header at once when the size is
  // known, so that they are ready for the next collect.
  explicit Pwg_Page_Writer(const Pwg_Page_Format& format);
  // Stops the encoding threads; whatever was not collected is dropped.
  ~Pwg_Page_Writer();
  Pwg_Page_Writer(const Pwg_Page_Writer&) = delete;
  Pwg_Page_Writer& operator=(const Pwg_Page_Writer&) = delete;

  // Rows beyond the page height are dropped; a narrower band is padded with white, a wider one
  // cut. The pixels are not used once it returns. May wait for an encoding thread.
  void add_band(const std::uint8_t* pixels, std::size_t stride, int band_width, int rows);
  // Fills the rows never sent with white and ends the stream; everything is encoded when it
  // returns.
  void finish();
  // The encoded bytes that a collect would hand over now.
  std::size_t ready() const { return m_outbox.size(); }
  // Hands every encoded byte so far to the sink, on the calling thread.
  void collect(const Pwg_Sink& sink);

  // Whether libcups refused the page header (a page it cannot describe).
  bool failed() const { return m_failed; }

 private:
  struct Block;
  struct Encoders;
  friend struct Outbox_Access;

  // Runs a step of the page unless an earlier one failed, which is thrown again; a step that
  // throws fails the page.
  template <typename Step>
  void unless_failed(Step step);
  void add_band_rows(const std::uint8_t* pixels, std::size_t stride, int band_width, int rows);
  void finish_page();
  void start_stream(int width, int height);
  void copy_row(const std::uint8_t* source, int source_width, std::uint8_t* destination) const;
  void add_row_to_block(const std::uint8_t* source, int source_width);
  Block* fresh_block(const std::uint8_t* previous);
  void join_finished_blocks(bool wait);
  void join(Pwg_Stretch& stretch);
  void encode_held_rows();

  Pwg_Page_Format m_format;
  std::size_t m_row_bytes = 0;  // of a page row as the caller's pixels, 4 bytes a pixel
  int m_rows_added = 0;
  bool m_held = false;  // height unknown: rows are kept until finish
  std::vector<std::uint8_t> m_held_rows;

  struct Raster;
  std::unique_ptr<Raster> m_raster;
  bool m_failed = false;
  std::exception_ptr m_error;  // what failed the page

  std::vector<std::uint8_t> m_outbox;
  Pwg_Line_Run m_carry;  // the last run joined, which the next rows may lengthen

  // Encoding on the caller's thread.
  std::unique_ptr<Pwg_Row_Runs> m_runs;
  std::vector<std::uint8_t> m_padded;  // a band row made the page's width

  // Encoding on threads.
  std::unique_ptr<Encoders> m_encoders;
};

}  // namespace engine
