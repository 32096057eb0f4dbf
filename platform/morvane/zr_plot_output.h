// One plot's output: the plot file or port that every page of the plot goes to, as one stream.
// The first open of a plot creates or truncates the destination; every later open (the next
// page, the next copy) appends to what the plot wrote before. Writes are gathered into blocks
// of 1 MiB. The host makes one per plot and hands it to the output channels through the
// definition's Lindram shoebox; a channel without one makes its own.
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

  // A Windows path, or "-" for standard output.
  ZR_Plot_Output(ZR_String destination, Kind kind);
  ZR_Plot_Output(const ZR_Plot_Output&) = delete;
  ZR_Plot_Output& operator=(const ZR_Plot_Output&) = delete;
  // Closes a stream still open (what it held is written).
  ~ZR_Plot_Output();

  // Where the definition's output goes: the plot file of its Lindram shoebox, else its
  // configured port. The destination is empty when the definition names neither.
  static std::shared_ptr<ZR_Plot_Output> of_definition(const ZR_Plotter_Definition& definition);

  // False when the destination cannot be opened for writing (failure() tells why). An open
  // stream stays open.
  bool open();
  bool is_open() const noexcept { return m_fd >= 0; }
  // False when the stream is not open or a block could not be written; after a failed write
  // every further one fails.
  bool write(const void* data, std::size_t length);
  // Writes what is gathered and closes; false when some of it could not be written. The next
  // open appends.
  bool close();
  // Ends a failed or cancelled plot: closes without writing what is gathered and removes the
  // plot file this stream created or truncated, so that no partial plot stays behind. A port,
  // and anything at the name that is not the regular file this stream opened, stays. True when
  // the plot file was removed.
  bool discard();

  const ZR_String& destination() const noexcept { return m_destination; }
  Kind kind() const noexcept { return m_kind; }
  // Whether an open of this plot succeeded, so that the destination holds this plot's data.
  bool opened() const noexcept { return m_opened_before; }
  // The file the destination maps to (empty for standard output or an unmapped drive).
  const std::string& path() const noexcept { return m_path; }
  // Why the last open, write or close failed, in the system's words; empty when none did.
  const std::string& failure() const noexcept { return m_failure; }

 private:
  bool flush();
  bool fail(int error);

  ZR_String m_destination;
  Kind m_kind;
  std::string m_path;
  std::string m_failure;
  int m_fd = -1;
  bool m_standard_output = false;
  bool m_opened_before = false;
  bool m_write_failed = false;
  // The regular file this stream created or truncated, by identity, so that a removal takes
  // only that file.
  bool m_regular_file = false;
  dev_t m_device = 0;
  ino_t m_inode = 0;
  std::vector<char> m_block;
};
