// One plot's output: the plot file or port that every page of the plot goes to, as one stream.
// Writes are gathered into blocks of 1 MiB. The host makes one per plot and hands it to the
// output channels through the definition's Lindram shoebox; a channel without one makes its own.
//
// A plot file that the stream replaces whole (a regular file, or a name where nothing is yet)
// holds one whole plot at every moment: the plot is written into a new file, and commit() puts it
// in the plot file's place when the whole plot has succeeded. So a plot that fails or is
// cancelled leaves the plot file as it was. How it is put in place is decided at the first open,
// before anything is drawn:
// - renamed over the plot file, from a new file beside it named "<plot file name>.partial-XXXXXX"
//   (so that one left by a killed plot tells what it is), where the rename keeps what the plot
//   file is: no file there yet, or one whose owner, group and extended attributes (an ACL among
//   them) a new file in that folder has too, with no other hard link, on the same mount as the
//   new file (a file mounted on its name cannot be renamed over). Of two plots into one name at
//   once the last to end wins whole.
// - else copied into the plot file: the plot is written into a new file of the same name in the
//   user's temporary folder (TMPDIR, else /tmp), copied into the plot file under an exclusive
//   lock on it, so that of two plots at once the last to copy is there whole, and removed. So
//   the plot file keeps its owner, group, permissions, extended attributes and hard links, and a
//   folder that takes no new file, or no rename over another user's file (a sticky folder), still
//   gets its plot. Only a copy that fails once it has begun damages the plot file (damaged()
//   says so); the whole plot then stays in the temporary file.
// A symbolic link at the name stays a link: the file it leads to is the one replaced. Everything
// else (a port, standard output, a plot file written as the data comes, a name that is a device,
// a pipe or any other file that is not regular) is written as the data comes: every open appends,
// and a regular file that was there is emptied by the plot's first data, not before, so that a
// plot that sends nothing leaves it as it was.
//
// A write that must wait for a reader or a device to take the data (a pipe, a terminal, a socket,
// a device) waits on a descriptor of its own that does not block, so that it gives up as soon as
// the plot is cancelled (see set_cancel_descriptor()).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"

class ZR_Plotter_Definition;

class MORVANE_API ZR_Plot_Output {
 public:
  enum class Kind { plot_file, port };
  // How a plot file is written.
  enum class Writing {
    // Into a new file put in its place by commit(): for a stream whose owner knows when the whole
    // plot has succeeded, and says so.
    replaced_whole,
    // Into the file itself as the data comes: for a stream that nobody ends, which has no word of
    // how the plot went.
    as_it_comes,
  };

  // A Windows path, or "-" for standard output. `writing` applies to a plot file only.
  ZR_Plot_Output(ZR_String destination, Kind kind, Writing writing);
  ZR_Plot_Output(const ZR_Plot_Output&) = delete;
  ZR_Plot_Output& operator=(const ZR_Plot_Output&) = delete;
  // Closes a stream still open (what it held is written); a plot in a new file that was never
  // committed is discarded, since nobody said that it succeeded.
  ~ZR_Plot_Output();

  // Where the definition's output goes: the plot file of its Lindram shoebox, else its
  // configured port. The destination is empty when the definition names neither.
  static std::shared_ptr<ZR_Plot_Output> of_definition(const ZR_Plotter_Definition& definition,
                                                       Writing writing);

  // False when the destination cannot be opened for writing (failure() tells why). An open
  // stream stays open. A plot file replaced whole is refused when this user could not write to
  // the file at its name, or when no new file can be made for it.
  bool open();
  bool is_open() const noexcept { return m_open; }
  // False when the stream is not open or a block could not be written; after a failed write
  // every further one fails.
  bool write(const void* data, std::size_t length);
  // Writes what is gathered and closes; false when some of it could not be written. The next
  // open appends.
  bool close();
  // Ends a plot that succeeded: closes, and puts the new file of a plot file replaced whole in
  // the plot file's place, with the permissions the file there had (a new one: those open()
  // gives), the data and the name on the disk: renamed, or copied in and removed. False, with
  // failure() telling why, when the plot could not be put in place: the new file then stays, for
  // discard(), unless a copy was begun (damaged()), which ends the stream and keeps it. After it
  // the stream opens no more.
  bool commit();
  // Ends a failed or cancelled plot: closes without writing what is gathered, and removes what
  // this plot wrote to a file: the new file of a plot file replaced whole (the plot file stays
  // as it was), or the plot file this stream created or truncated. A port, and anything at the
  // name that is not the regular file this stream made, stays. True when a file was removed.
  // After it the stream opens no more.
  bool discard();

  // A descriptor that becomes readable once the plot is to stop (the host's cancel), -1 for none;
  // for every stream of the process, as the signals that cancel a plot are. A write that waits
  // then gives up: the stream drops the rest of the plot's data, takes whatever follows without
  // writing it, and refuses commit(), since the plot ends cancelled.
  static void set_cancel_descriptor(int descriptor) noexcept;

  const ZR_String& destination() const noexcept { return m_destination; }
  Kind kind() const noexcept { return m_kind; }
  // Whether an open of this plot succeeded, so that the destination holds this plot's data.
  bool opened() const noexcept { return m_opened_before; }
  // Whether this plot went into a new file, which the plot file holds nothing of until commit().
  bool in_new_file() const noexcept { return !m_new_path.empty(); }
  // Whether that new file lies in the temporary folder, to be copied into the plot file.
  bool copied_in() const noexcept { return m_copied_in; }
  // Whether a copy into the plot file failed once begun, so that the plot file holds neither the
  // earlier plot nor this one whole; this plot is then whole in new_file().
  bool damaged() const noexcept { return m_damaged; }
  // Whether any data was handed to write().
  bool sent() const noexcept { return m_sent; }
  // What is at the plot file's name now (links followed as at the first open), for a plot in a
  // new file.
  enum class Plot_File { there, gone, folder_gone };
  Plot_File plot_file() const;
  // Whether a file was at the plot file's name when this plot began in a new file.
  bool replaces_a_file() const noexcept { return m_replaces_file; }
  // The new file of a plot file replaced whole; empty until the plot's first open.
  const std::string& new_file() const noexcept { return m_new_path; }
  // The file the destination maps to (empty for standard output or an unmapped drive).
  const std::string& path() const noexcept { return m_path; }
  // Whether a write gave up on a cancel.
  bool cancelled() const noexcept { return m_cancelled; }
  // Why the last open, write, close, commit or removal failed, in the system's words (a reader
  // that went away and the file-size limit in the host's); empty when none did.
  const std::string& failure() const noexcept { return m_failure; }

 private:
  enum class Begun { in_new_file, as_it_comes, failed };

  Begun begin_new_file();
  bool begin_in_temporary_folder(const std::string& plot_file_name);
  bool copy_in();
  bool open_as_it_comes();
  bool flush();
  int writing_descriptor();
  void close_standard_output_copy();
  bool fail(int error);
  bool fail_write(int error);
  bool fail(const char* reason);
  void close_descriptor();

  ZR_String m_destination;
  Kind m_kind;
  Writing m_writing;
  std::string m_path;
  std::string m_failure;
  int m_fd = -1;
  bool m_open = false;
  bool m_standard_output = false;
  bool m_opened_before = false;
  bool m_write_failed = false;
  bool m_cancelled = false;
  // Standard output, where writing it may wait, opened anew as a description of this stream's own
  // that does not block (the one the program was given is shared with whoever started it); -1
  // when not opened, or when it cannot be (the shared one is written then).
  int m_standard_output_copy = -1;
  bool m_standard_output_copy_tried = false;
  bool m_ended = false;
  bool m_sent = false;
  // A plot file replaced whole: the file the name leads to (links followed), and the new file
  // that takes its place, whose descriptor stays open from the first open to the plot's end.
  std::string m_target;
  std::string m_new_path;
  bool m_copied_in = false;
  bool m_damaged = false;
  bool m_replaces_file = false;
  mode_t m_target_mode = 0;
  // The regular file this stream created, truncated or made new, by identity, so that a removal
  // takes only that file. A regular file that was there when the stream opened it as the data
  // comes is emptied by the first data, and removed only after that.
  bool m_regular_file = false;
  bool m_created = false;
  bool m_empty_at_first_data = false;
  dev_t m_device = 0;
  ino_t m_inode = 0;
  std::vector<char> m_block;
};
