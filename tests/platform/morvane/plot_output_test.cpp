#include "platform/morvane/zr_plot_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A plot file replaced whole: the plot goes into a new file beside it, which takes its place only
// when the plot is committed.
class PlotOutput : public ::testing::Test {
 protected:
  std::unique_ptr<ZR_Plot_Output> stream(std::string relative) const {
    for (char& c : relative) {
      if (c == '/') c = '\\';
    }
    return std::make_unique<ZR_Plot_Output>(
        ZR_String(folder_.host_path(win::host_text(win::to_utf16(relative)))),
        ZR_Plot_Output::Kind::plot_file, ZR_Plot_Output::Writing::replaced_whole);
  }
  fs::path path(const std::string& relative) const { return folder_.path() / relative; }

  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void write(ZR_Plot_Output& output, const std::string& page) {
    ASSERT_TRUE(output.open()) << output.failure();
    ASSERT_TRUE(output.write(page.data(), page.size()));
    ASSERT_TRUE(output.close());
  }
  static mode_t mode_of(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
  }
  // The new files of plots left in a folder.
  static std::vector<std::string> new_files(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".partial-") != std::string::npos) found.push_back(name);
    }
    return found;
  }

  lindram::test::TempFolder folder_;
};

TEST_F(PlotOutput, ThePlotFileStaysAsItWasUntilTheWholePlotIsCommitted) {
  enum class End { commit, discard, dropped };
  struct Case {
    const char* what;
    std::string name;
    bool earlier;  // a plot file there before, with its own permissions
    End end;
  };
  const std::string long_name = std::string(250, 'p');  // the new file's name must be cut
  const Case cases[] = {
      {"committed over a plot file", "a.prn", true, End::commit},
      {"committed to a new name", "b.prn", false, End::commit},
      {"discarded over a plot file", "c.prn", true, End::discard},
      {"discarded at a new name", "d.prn", false, End::discard},
      {"dropped uncommitted", "e.prn", true, End::dropped},
      {"committed to the longest name", long_name, false, End::commit},
  };
  const mode_t mask = ::umask(0);
  ::umask(mask);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = path(c.name);
    if (c.earlier) {
      std::ofstream(file) << "the earlier plot";
      fs::permissions(file, fs::perms(0640));
    }
    auto output = stream(c.name);
    write(*output, "page1");
    write(*output, "page2");
    ASSERT_TRUE(output->in_new_file());
    EXPECT_EQ(output->replaces_a_file(), c.earlier);
    const std::vector<std::string> made = new_files(folder_.path());
    ASSERT_EQ(made.size(), 1u);
    const std::string stem = c.name.substr(0, 240) + ".partial-";
    EXPECT_EQ(made[0].substr(0, stem.size()), stem);
    EXPECT_EQ(made[0].size(), stem.size() + 6);
    EXPECT_EQ(contents(folder_.path() / made[0]), "page1page2");
    EXPECT_EQ(fs::exists(file) ? contents(file) : "(none)",
              c.earlier ? "the earlier plot" : "(none)");

    switch (c.end) {
      case End::commit: EXPECT_TRUE(output->commit()) << output->failure(); break;
      case End::discard: EXPECT_TRUE(output->discard()) << output->failure(); break;
      case End::dropped: output.reset(); break;
    }
    EXPECT_TRUE(new_files(folder_.path()).empty());
    if (c.end == End::commit) {
      EXPECT_EQ(contents(file), "page1page2");
      EXPECT_EQ(mode_of(file), c.earlier ? 0640 : 0666 & ~mask);
      EXPECT_FALSE(output->open()) << "the plot has ended";
    } else {
      EXPECT_EQ(fs::exists(file) ? contents(file) : "(none)",
                c.earlier ? "the earlier plot" : "(none)");
      if (c.earlier) {
        EXPECT_EQ(mode_of(file), 0640);
      }
    }
  }
}

// A link at the name stays a link; the file it leads to is replaced, from beside that file.
TEST_F(PlotOutput, ALinkStaysALinkAndWhatItLeadsToIsReplaced) {
  fs::create_directory(path("real"));
  std::ofstream(path("real/plot.prn")) << "the earlier plot";
  fs::create_symlink("real/plot.prn", path("link.prn"));
  fs::create_symlink("link.prn", path("chain.prn"));
  fs::create_symlink("real/new.prn", path("dangling.prn"));
  struct Case {
    const char* name;
    const char* replaced;
  };
  for (const Case& c : {Case{"chain.prn", "real/plot.prn"}, Case{"dangling.prn", "real/new.prn"}}) {
    SCOPED_TRACE(c.name);
    auto output = stream(c.name);
    write(*output, c.name);
    EXPECT_EQ(new_files(path("real")).size(), 1u) << "the new file lies beside what it replaces";
    ASSERT_TRUE(output->commit()) << output->failure();
    EXPECT_TRUE(fs::is_symlink(path(c.name)));
    EXPECT_EQ(contents(path(c.replaced)), c.name);
    EXPECT_TRUE(new_files(path("real")).empty());
  }
  EXPECT_TRUE(fs::is_symlink(path("link.prn")));
}

// Of two plots into one name at once, each writes its own new file; the last to end wins whole.
TEST_F(PlotOutput, TwoPlotsIntoOneNameLeaveTheLastWhole) {
  std::ofstream(path("shared.prn")) << "the earlier plot";
  auto first = stream("shared.prn");
  auto second = stream("shared.prn");
  const std::string a(3 << 20, 'a');  // more than a block, so that both files are written
  const std::string b(2 << 20, 'b');
  write(*first, a.substr(0, 1 << 20));
  write(*second, b);
  write(*first, a.substr(1 << 20));
  EXPECT_EQ(new_files(folder_.path()).size(), 2u);
  ASSERT_TRUE(first->commit()) << first->failure();
  EXPECT_EQ(contents(path("shared.prn")), a);
  ASSERT_TRUE(second->commit()) << second->failure();
  EXPECT_EQ(contents(path("shared.prn")), b);
  EXPECT_TRUE(new_files(folder_.path()).empty());
}

// What is not a regular file is written as the data comes, and never replaced.
TEST_F(PlotOutput, WhatIsNotARegularFileTakesTheDataAsItComes) {
  ZR_Plot_Output device(ZR_String(HT("Z:\\dev\\null")), ZR_Plot_Output::Kind::plot_file,
                        ZR_Plot_Output::Writing::replaced_whole);
  write(device, "data");
  EXPECT_FALSE(device.in_new_file());
  EXPECT_TRUE(device.commit());
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  fs::create_directory(path("folder.prn"));
  auto folder = stream("folder.prn");
  EXPECT_FALSE(folder->open());
  EXPECT_EQ(folder->failure(), "Is a directory");

  // A name that stops being a regular file while the plot is written is left alone.
  std::ofstream(path("taken.prn")) << "the earlier plot";
  auto taken = stream("taken.prn");
  write(*taken, "page");
  fs::remove(path("taken.prn"));
  fs::create_directory(path("taken.prn"));
  EXPECT_FALSE(taken->commit());
  EXPECT_EQ(taken->failure(), "its name no longer leads to a regular file");
  EXPECT_TRUE(fs::is_directory(path("taken.prn")));
  EXPECT_TRUE(taken->discard());
  EXPECT_TRUE(new_files(folder_.path()).empty());
}

// A pipe whose reader never reads holds a write only until the plot is cancelled, from whatever
// thread: the rest of the plot is dropped and never committed. A reader that goes away is said.
TEST_F(PlotOutput, AWriteWaitingOnAPipeEndsOnACancelOrWhenItsReaderGoes) {
  const fs::path fifo = path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  int cancel[2];
  ASSERT_EQ(::pipe2(cancel, O_CLOEXEC), 0);
  ZR_Plot_Output::set_cancel_descriptor(cancel[0]);
  const auto signal_handling = std::signal(SIGPIPE, SIG_IGN);

  // More than a block, so that the write waits on the full pipe before the plot ends.
  const std::string plot(std::size_t{3} << 20, 'x');
  auto waiting = stream("fifo");
  ASSERT_TRUE(waiting->open()) << waiting->failure();
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const char byte = 0;
    EXPECT_EQ(::write(cancel[1], &byte, 1), 1);
  });
  EXPECT_TRUE(waiting->write(plot.data(), plot.size()));
  canceller.join();
  EXPECT_TRUE(waiting->cancelled());
  EXPECT_TRUE(waiting->write(plot.data(), plot.size()));
  EXPECT_TRUE(waiting->close());
  EXPECT_FALSE(waiting->commit());
  EXPECT_EQ(waiting->failure(), "the plot was cancelled");
  ZR_Plot_Output::set_cancel_descriptor(-1);

  auto unread = stream("fifo");
  ASSERT_TRUE(unread->open()) << unread->failure();
  ::close(reader);
  EXPECT_FALSE(unread->write(plot.data(), plot.size()));
  EXPECT_FALSE(unread->cancelled());
  EXPECT_EQ(unread->failure(), "its reader went away");

  std::signal(SIGPIPE, signal_handling);
  ::close(cancel[0]);
  ::close(cancel[1]);
}

// Where this user may not write, nothing is replaced that could not have been overwritten, and a
// file that may be written in a folder that takes no new file is written in place.
TEST_F(PlotOutput, PermissionsDecideWhatIsReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the permissions say";
  std::ofstream(path("read-only.prn")) << "the earlier plot";
  fs::permissions(path("read-only.prn"), fs::perms(0444));
  auto refused = stream("read-only.prn");
  EXPECT_FALSE(refused->open());
  EXPECT_EQ(refused->failure(), "Permission denied");
  EXPECT_EQ(contents(path("read-only.prn")), "the earlier plot");

  fs::create_directory(path("closed"));
  std::ofstream(path("closed/plot.prn")) << "the earlier plot";
  fs::permissions(path("closed"), fs::perms(0555));
  auto copied = stream("closed/plot.prn");
  write(*copied, "page");
  EXPECT_TRUE(copied->copied_in());
  EXPECT_TRUE(copied->commit()) << copied->failure();
  EXPECT_EQ(contents(path("closed/plot.prn")), "page");
  fs::permissions(path("closed"), fs::perms(0755));
}

// What a rename over a plot file would change, and what it must keep.
struct File_Identity {
  ino_t inode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
  nlink_t links = 0;
  std::string attributes;  // names and values

  static File_Identity of(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    File_Identity identity{status.st_ino,          status.st_uid,   status.st_gid,
                           status.st_mode & 07777, status.st_nlink, {}};
    std::string names(4096, '\0');
    const ssize_t length = ::llistxattr(file.c_str(), names.data(), names.size());
    names.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
      const char* name = names.c_str() + at;
      std::string value(4096, '\0');
      const ssize_t got = ::lgetxattr(file.c_str(), name, value.data(), value.size());
      value.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      identity.attributes += std::string(name) + "=" + value + ";";
    }
    return identity;
  }
};

// The user's temporary folder, set for a test and put back after it.
class Temporary_Folder {
 public:
  explicit Temporary_Folder(const fs::path& folder) {
    if (const char* was = std::getenv("TMPDIR")) m_was = was;
    fs::create_directories(folder);
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  Temporary_Folder(const Temporary_Folder&) = delete;
  Temporary_Folder& operator=(const Temporary_Folder&) = delete;
  ~Temporary_Folder() {
    if (m_was) {
      ::setenv("TMPDIR", m_was->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> m_was;
};

// An access control list as the system stores it: this user and group, one more user, the mask
// and the others.
std::string access_control_list(std::uint32_t other_user) {
  std::string list;
  const auto put = [&list](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) list += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const auto entry = [&put](std::uint32_t tag, std::uint32_t permissions, std::uint32_t id) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  };
  put(2, 4);                   // the version
  entry(0x01, 6, 0xFFFFFFFF);  // the owner
  entry(0x02, 6, other_user);  // one more user
  entry(0x04, 4, 0xFFFFFFFF);  // the group
  entry(0x10, 6, 0xFFFFFFFF);  // the mask
  entry(0x20, 4, 0xFFFFFFFF);  // the others
  return list;
}

// Where a rename would change what the plot file is, the plot is written in the temporary folder
// and copied into the plot file, which stays the same file with all it had; a plot that is
// discarded leaves it byte for byte.
TEST_F(PlotOutput, APlotFileARenameWouldChangeIsCopiedIntoItself) {
  const Temporary_Folder temporary(path("tmp"));
  const auto attribute = [](const char* name, const std::string& value) {
    return [name, value](const fs::path& file) {
      return ::setxattr(file.c_str(), name, value.data(), value.size(), 0) == 0;
    };
  };
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> make;  // false: this system cannot make it
    bool copied;
  };
  const Case cases[] = {
      {"a plain file of this user", [](const fs::path&) { return true; }, false},
      {"a file with a second name",
       [](const fs::path& file) {
         return ::link(file.c_str(), (file.string() + ".2").c_str()) == 0;
       },
       true},
      {"an extended attribute", attribute("user.lindram", "kept"), true},
      {"an access control list", attribute("system.posix_acl_access", access_control_list(65534)),
       true},
      {"another owner",
       [](const fs::path& file) {
         return ::chown(file.c_str(), 65534, static_cast<gid_t>(-1)) == 0;
       },
       true},
      {"another group",
       [](const fs::path& file) {
         return ::chown(file.c_str(), static_cast<uid_t>(-1), 65534) == 0;
       },
       true},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "plot" + std::to_string(++number) + ".prn";
    const fs::path file = path(name);
    std::ofstream(file) << "the earlier plot";
    fs::permissions(file, fs::perms(0640));
    if (!c.make(file)) {
      std::cout << "not tested here (" << std::strerror(errno) << "): " << c.what << '\n';
      continue;
    }
    const File_Identity was = File_Identity::of(file);

    auto discarded = stream(name);
    write(*discarded, "a failed plot");
    EXPECT_EQ(discarded->copied_in(), c.copied);
    EXPECT_TRUE(discarded->discard()) << discarded->failure();
    EXPECT_EQ(contents(file), "the earlier plot");

    auto output = stream(name);
    write(*output, "page1");
    write(*output, "page2");
    ASSERT_TRUE(output->in_new_file());
    EXPECT_EQ(output->copied_in(), c.copied);
    EXPECT_EQ(new_files(c.copied ? path("tmp") : folder_.path()).size(), 1u);
    EXPECT_EQ(contents(file), "the earlier plot");
    ASSERT_TRUE(output->commit()) << output->failure();
    EXPECT_EQ(contents(file), "page1page2");
    const File_Identity is = File_Identity::of(file);
    EXPECT_EQ(is.inode == was.inode, c.copied);
    EXPECT_EQ(is.owner, was.owner);
    EXPECT_EQ(is.group, was.group);
    EXPECT_EQ(is.mode, was.mode);
    EXPECT_EQ(is.links, was.links);
    EXPECT_EQ(is.attributes, was.attributes);
    EXPECT_TRUE(new_files(folder_.path()).empty());
    EXPECT_TRUE(new_files(path("tmp")).empty());
  }
}

// A copy that the file size limit would cut short is not begun: the plot file keeps the earlier
// plot whole, and is not damaged.
TEST_F(PlotOutput, ACopyThatCannotBeWholeIsNotBegun) {
  const Temporary_Folder temporary(path("tmp"));
  std::ofstream(path("plot.prn")) << "the earlier plot";
  ASSERT_EQ(::link(path("plot.prn").c_str(), path("second.prn").c_str()), 0);
  auto output = stream("plot.prn");
  const std::string plot(3 << 20, 'p');
  write(*output, plot);
  ASSERT_TRUE(output->copied_in());
  struct rlimit was {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = was;
  limit.rlim_cur = 1 << 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool committed = output->commit();
  ::setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, ignored);
  EXPECT_FALSE(committed);
  EXPECT_EQ(output->failure(), std::strerror(EFBIG));
  EXPECT_FALSE(output->damaged());
  EXPECT_EQ(contents(path("plot.prn")), "the earlier plot");
  EXPECT_TRUE(output->discard());
  EXPECT_TRUE(new_files(path("tmp")).empty());
}

// A copy into the plot file waits while another holds a lock on it (another copy, or a reader
// that locks), so that they never meet.
TEST_F(PlotOutput, ACopyWaitsForALockOnThePlotFile) {
  const Temporary_Folder temporary(path("tmp"));
  std::ofstream(path("plot.prn")) << "the earlier plot";
  ASSERT_EQ(::link(path("plot.prn").c_str(), path("second.prn").c_str()), 0);
  auto output = stream("plot.prn");
  write(*output, "this plot");
  ASSERT_TRUE(output->copied_in());
  const int reader = ::open(path("plot.prn").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::flock(reader, LOCK_SH), 0);
  std::atomic<bool> ended = false;
  bool committed = false;
  std::thread copier([&] {
    committed = output->commit();
    ended = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(ended);
  EXPECT_EQ(contents(path("plot.prn")), "the earlier plot");
  ::flock(reader, LOCK_UN);
  ::close(reader);
  copier.join();
  EXPECT_TRUE(committed) << output->failure();
  EXPECT_EQ(contents(path("second.prn")), "this plot");
}

// A file written as the data comes that was there before is emptied by the plot's first data,
// not by an open, and is this plot's to remove only after that.
TEST_F(PlotOutput, AFileWrittenAsTheDataComesIsEmptiedByTheFirstData) {
  struct Case {
    const char* what;
    ZR_Plot_Output::Kind kind;
    std::vector<std::string> pages;  // one open each
    const char* left;                // after a discard; nullptr: removed
  };
  const Case cases[] = {
      {"a port that is sent nothing", ZR_Plot_Output::Kind::port, {"", ""}, "before"},
      {"a port whose second page sends", ZR_Plot_Output::Kind::port, {"", "page2"}, "page2"},
      {"a port sent two pages", ZR_Plot_Output::Kind::port, {"page1", "page2"}, "page1page2"},
      {"a plot file sent nothing", ZR_Plot_Output::Kind::plot_file, {""}, "before"},
      {"a plot file sent a page", ZR_Plot_Output::Kind::plot_file, {"page1"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder_.write_file(u"out.prn", "before");
    ZR_Plot_Output output(ZR_String(folder_.host_path(HT("out.prn"))), c.kind,
                          ZR_Plot_Output::Writing::as_it_comes);
    for (const std::string& page : c.pages) write(output, page);
    EXPECT_EQ(output.discard(), c.left == nullptr);
    EXPECT_EQ(fs::exists(file) ? contents(file) : "(removed)", c.left ? c.left : "(removed)");
  }
}

// After a failure, what is at the plot file's name is told as it is: there, gone, or gone with
// its folder.
TEST_F(PlotOutput, WhatIsLeftAtThePlotFilesNameIsTold) {
  using Plot_File = ZR_Plot_Output::Plot_File;
  fs::create_directory(path("folder"));
  std::ofstream(path("folder/plot.prn")) << "the earlier plot";
  auto output = stream("folder/plot.prn");
  write(*output, "page");
  EXPECT_EQ(output->plot_file(), Plot_File::there);
  fs::remove(path("folder/plot.prn"));
  EXPECT_EQ(output->plot_file(), Plot_File::gone);
  fs::remove_all(path("folder"));
  EXPECT_EQ(output->plot_file(), Plot_File::folder_gone);
  EXPECT_FALSE(output->commit());
  EXPECT_FALSE(output->discard());
  EXPECT_EQ(output->failure(), "it is gone");
}

}  // namespace
