#include "platform/win/symbolic_links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Where a name leads, read from the folder each link is in: the path given back is the one the
// writers then replace, so it must name the same file from the current folder.
TEST(SymbolicLinks, FollowsEachLinkFromItsOwnFolder) {
  lindram::test::TempFolder folder;
  const fs::path root = folder.path();
  fs::create_directories(root / "sub");
  std::ofstream(root / "file") << "x";
  fs::create_symlink("../file", root / "sub/relative");
  fs::create_symlink(root / "file", root / "absolute");
  fs::create_symlink("sub/relative", root / "chain");
  fs::create_symlink("sub/none", root / "dangling");
  fs::create_symlink("loop", root / "loop");
  struct Case {
    const char* name;
    const char* leads_to;  // relative to the folder; empty when an error is given
    bool exists;
    int error;
  } cases[] = {
      {"file", "file", true, 0},  {"sub/relative", "file", true, 0},  {"absolute", "file", true, 0},
      {"chain", "file", true, 0}, {"dangling", "sub/none", false, 0}, {"none", "none", false, 0},
      {"loop", "", false, ELOOP}, {"file/below", "", false, ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const win::Followed followed = win::follow_links((root / c.name).string());
    EXPECT_EQ(followed.error, c.error);
    EXPECT_EQ(followed.exists, c.exists);
    if (c.error != 0) continue;
    EXPECT_EQ(fs::path(followed.path).lexically_normal(), (root / c.leads_to).lexically_normal());
    if (c.exists) {
      EXPECT_TRUE(S_ISREG(followed.status.st_mode));
    }
  }
}

}  // namespace
