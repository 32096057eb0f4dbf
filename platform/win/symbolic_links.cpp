/*
 * Follows a path's symbolic links one at a time. It lstats each name and stops at anything that is
 * not a link, or at nothing. Otherwise it reads the link and resolves the target against the
 * link's own folder.
 */
#include "platform/win/symbolic_links.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace win {

Followed follow_links(std::string path) {
  constexpr int link_limit = 40;  // as the system follows them
  Followed followed;
  // Up to 40 links are followed; if the name reached after them is still a link, the loop ends
  // with ELOOP.
  for (int links = 0; links <= link_limit; ++links) {
    if (::lstat(path.c_str(), &followed.status) != 0) {
      if (errno != ENOENT) followed.error = errno;
      followed.path = std::move(path);
      return followed;
    }
    if (!S_ISLNK(followed.status.st_mode)) {
      followed.exists = true;
      followed.path = std::move(path);
      return followed;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    // A length that fills the whole buffer may have been cut short, so it counts as too long.
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
      followed.error = length < 0 ? errno : ENAMETOOLONG;
      return followed;
    }
    target.resize(static_cast<std::size_t>(length));
    if (target.starts_with('/')) {
      path = std::move(target);
    } else {
      // Kept up to and including the link's last slash: the folder it is in.
      const std::size_t slash = path.rfind('/');
      // For example, the link /a/b/link pointing to c leads to /a/b/c.
      path = slash == std::string::npos ? std::move(target) : path.substr(0, slash + 1) + target;
    }
  }
  followed.error = ELOOP;
  return followed;
}

}  // namespace win
