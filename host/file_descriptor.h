// A file descriptor of the host's own file handling, closed when it goes.
#pragma once

#include <unistd.h>

#include <utility>

namespace lindram::host {

class File_Descriptor {
 public:
  explicit File_Descriptor(int fd) : m_fd(fd) {}
  File_Descriptor(const File_Descriptor&) = delete;
  File_Descriptor& operator=(const File_Descriptor&) = delete;
  ~File_Descriptor() { reset(); }

  [[nodiscard]] int get() const { return m_fd; }
  // Hands the descriptor over, to be closed by the caller (who can then check the close).
  int release() { return std::exchange(m_fd, -1); }
  // Closes what it held and holds `fd` from now on.
  void reset(int fd = -1) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }

 private:
  int m_fd;
};

}  // namespace lindram::host
