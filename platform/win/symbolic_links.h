// Symbolic links followed by hand, for the writers that replace the file a name leads to rather
// than the link itself.
#pragma once

#include <sys/stat.h>

#include <string>

namespace win {

// The path a name leads to with its symbolic links followed, and what is there (`exists` false
// when nothing is: a dangling link leads to the name it names). `error` is an errno value when a
// link cannot be read, the links loop (ELOOP), or the name cannot be looked at (anything but
// ENOENT); `path` and `status` then say nothing.
struct Followed {
  std::string path;
  struct stat status {};
  bool exists = false;
  int error = 0;
};

// Follows up to 40 links, as the system does. A relative link is read from the folder the link
// is in; a name without a folder stays relative to the current folder.
[[nodiscard]] Followed follow_links(std::string path);

}  // namespace win
