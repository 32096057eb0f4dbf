#include "platform/morvane/zr_plot_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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
  auto in_place = stream("closed/plot.prn");
  write(*in_place, "page");
  EXPECT_FALSE(in_place->in_new_file());
  EXPECT_TRUE(in_place->commit());
  EXPECT_EQ(contents(path("closed/plot.prn")), "page");
  fs::permissions(path("closed"), fs::perms(0755));
}

}  // namespace
