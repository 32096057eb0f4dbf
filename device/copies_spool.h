// The copies spool: for a page that goes to a device with two or more copies, the printer data
// of the first copy is also written to "tarvo.cpy", cut into chunks where the band output
// advances, and sent again chunk by chunk for every further copy. One page at a time; the
// state is process-wide, as the engine's output callback appends to it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>
#include "platform/release/host_text.h"

struct Spool_Chunk_List {
  std::vector<int32_t> chunk_sizes;  // bytes of printer data per chunk, in file order
  int32_t current_chunk = 0;
  int32_t largest_chunk = 0;
  // The file offset of the current chunk. 64 bits: a page's data may pass 2 GB.
  int64_t bytes_before_current = 0;
};

// What the replay of the further copies drives.
class Spool_Replay_Target {
 public:
  virtual ~Spool_Replay_Target() = default;
  virtual bool cancelled() = 0;
  // Printer data of a copy; the target sends it only when a drawing callback ran on the page.
  virtual void send(const uint8_t* data, int32_t length) = 0;
  // Start of a further copy: the rows bar counts `last_chunk` + 1 chunks from 0.
  virtual void start_copy(int32_t last_chunk) = 0;
  virtual void step_chunk() = 0;
  virtual void close_status_window() = 0;
};

namespace lindram::device::copies_spool {

// Whether a plot output name has a file name part; a port or a folder has none.
bool names_a_file(host_string_view plot_output_name);

// At the start of the job. With two or more copies, a plot output name with a file name part
// sets `copies` to 1; without one the spool file is created anew beside where the name points
// (an empty name: the current folder) and the chunk list starts. The spool lies in a place
// others may write to, so a link planted at its name is never followed. Answers why the spool
// could not be created (its path and the system's reason), empty when it was or none is needed.
host_string set_up(host_string_view plot_output_name, int32_t& copies, int32_t raster_height);

// Whether the spool is being written: from the set-up to close_file.
bool file_open();
// Called by the engine's output callback while the file is open.
void append(const void* data, int32_t length);
void mark_chunk_boundary();
// Ends the writing. The descriptor that wrote the spool stays open for the further copies, which
// are read back through it, never by name.
void close_file();

// Sends the spool once more for every copy from 2 to `copies`, chunk by chunk, read back through
// the descriptor that wrote it, which it then closes. A cancel sends only the last chunk (what
// ended the page and the job) and stops; the status window is closed either way.
void send_further_copies(int32_t copies, Spool_Replay_Target& target);

// Frees the chunk list and closes the spool's descriptor if it is still open; the file stays.
void free_chunk_list();

// The chunk list of the current page; null when the page has none.
const Spool_Chunk_List* chunk_list();

// Whether the spool could not be written or read back for this page, so that further copies
// were or will be missing; cleared by set_up.
bool failed();

// Why the spool failed, for a page of `copies` copies: its path, the system's reason for the
// first failure, and how many copies went out whole; empty when it did not fail.
host_string failure_detail(int32_t copies);

}  // namespace lindram::device::copies_spool
