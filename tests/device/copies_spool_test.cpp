/*
 * Tests copies_spool, which keeps the first copy of a device plot in the file tarvo.cpy as chunks
 * so that each further copy can be replayed. Its state lives in the module, not in an object, so
 * the calls must come in order: set_up with the output name and copy count, then append and
 * mark_chunk_boundary as the page is made, then close_file, then send_further_copies to a
 * Spool_Replay_Target, and last free_chunk_list. The fixture runs each test in a fresh current
 * folder and clears the module's state afterwards. Recording_Target records everything a replay
 * does, and can be told to cancel from a given query on.
 */
#include "device/copies_spool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/release/host_text.h"
#include "tests/support/temp_folder.h"

namespace {

using lindram::test::TempFolder;
namespace copies_spool = lindram::device::copies_spool;

class Recording_Target final : public Spool_Replay_Target {
 public:
  // Spool_Replay_Target
  bool cancelled() override { return cancel_from > 0 && ++asked >= cancel_from; }
  void send(const uint8_t* data, int32_t length) override {
    sent.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  }
  void start_copy(int32_t last_chunk) override { copies_started.push_back(last_chunk); }
  void step_chunk() override { ++chunks_stepped; }
  void close_status_window() override { ++closed; }

  // 0 never cancels. With N above 0, the Nth query of cancelled() and every later one give true.
  int cancel_from = 0;
  int asked = 0;
  std::string sent;
  std::vector<int32_t> copies_started;
  int chunks_stepped = 0;
  int closed = 0;
};

// The spool lies in the current folder when the plot goes to a device: run in a fresh one.
class CopiesSpool : public ::testing::Test {
 protected:
  // An empty output name puts the spool in the current folder, so each test moves into its own
  // temporary folder.
  CopiesSpool() : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(m_folder.path());
  }
  ~CopiesSpool() override {
    // The spool state outlives the test, so it is closed and freed before the folder is left;
    // otherwise the next test would find it still set up.
    copies_spool::close_file();
    copies_spool::free_chunk_list();
    std::filesystem::current_path(m_previous);
  }

  // A 4-row page as end_picture and the engine make it: InitJob and InitPage data, a boundary
  // before the loop, one after every row (bands go out with rows 1 and 3), then what
  // TerminatePage and DestroyJob gave.
  static void spool_four_rows() {
    // Traced through, this makes chunk sizes 10, 0, 5, 0, 5, 7. The header fills chunk 0, rows 0
    // and 2 close empty chunks, each band fills one chunk, and the trailer lies in chunk 5, the
    // current one.
    copies_spool::append("HEADER....", 10);
    copies_spool::mark_chunk_boundary();
    for (int row = 0; row < 4; ++row) {
      if (row % 2 == 1) copies_spool::append(row == 1 ? "band1" : "band3", 5);
      copies_spool::mark_chunk_boundary();
    }
    copies_spool::append("trailer", 7);
    copies_spool::close_file();
  }

  TempFolder m_folder;
  std::filesystem::path m_previous;
};

TEST_F(CopiesSpool, ChunksFollowTheBandsAndEveryFurtherCopyReplaysThem) {
  int32_t copies = 3;
  copies_spool::set_up(HT(""), copies, 4);
  ASSERT_TRUE(copies_spool::file_open());
  spool_four_rows();
  const Spool_Chunk_List* list = copies_spool::chunk_list();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->current_chunk, 5);
  EXPECT_EQ(std::vector<int32_t>(list->chunk_sizes.begin(), list->chunk_sizes.begin() + 6),
            (std::vector<int32_t>{10, 0, 5, 0, 5, 7}));
  EXPECT_EQ(list->largest_chunk, 10);
  // That is every chunk before the current one: 10 + 0 + 5 + 0 + 5 = 20.
  EXPECT_EQ(list->bytes_before_current, 20);

  Recording_Target target;
  // With 3 copies, two are replayed. Each starts with the last chunk index 5 and steps through all
  // six chunks, 12 steps in all. The status window closes once.
  copies_spool::send_further_copies(copies, target);
  const std::string page = "HEADER....band1band3trailer";
  EXPECT_EQ(target.sent, page + page);
  EXPECT_EQ(target.copies_started, (std::vector<int32_t>{5, 5}));
  EXPECT_EQ(target.chunks_stepped, 12);
  EXPECT_EQ(target.closed, 1);
  EXPECT_TRUE(std::filesystem::exists(m_folder.path() / "tarvo.cpy")) << "the spool stays";
  EXPECT_FALSE(copies_spool::failed());
}

TEST_F(CopiesSpool, ACancelSendsOnlyTheLastChunkAndStops) {
  int32_t copies = 3;
  copies_spool::set_up(HT(""), copies, 4);
  spool_four_rows();
  Recording_Target target;
  // cancelled() is queried once per chunk: chunks 0 (the header) and 1 (empty) go out, the third
  // query cancels, and then only the last chunk, the trailer, is sent.
  target.cancel_from = 3;  // chunks 0 and 1 of the second copy go out first
  copies_spool::send_further_copies(copies, target);
  EXPECT_EQ(target.sent, "HEADER....trailer");
  EXPECT_EQ(target.copies_started.size(), 1u);
  EXPECT_EQ(target.closed, 1);
}

TEST_F(CopiesSpool, OnlyDevicePlotsOfSeveralCopiesSpool) {
  struct Case {
    const host_char* name;
    int32_t copies;
    int32_t copies_after;
    bool spooled;
  };
  // Only an empty name with at least 2 copies spools. A named file output of 2 copies has its
  // count lowered to 1 through the reference, and no spool is made.
  const Case cases[] = {
      {HT(""), 1, 1, false},
      {HT(""), 0, 0, false},
      {HT("C:\\plots\\sheet.prn"), 2, 1, false},
      {HT("C:\\plots\\sheet.prn"), 1, 1, false},
      {HT(""), 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.copies << " copies");
    // A spool left by an earlier case would make the exists check below pass by mistake.
    std::filesystem::remove(m_folder.path() / "tarvo.cpy");
    int32_t copies = c.copies;
    copies_spool::set_up(c.name, copies, 4);
    EXPECT_EQ(copies, c.copies_after);
    EXPECT_EQ(copies_spool::file_open(), c.spooled);
    EXPECT_EQ(copies_spool::chunk_list() != nullptr, c.spooled);
    EXPECT_EQ(std::filesystem::exists(m_folder.path() / "tarvo.cpy"), c.spooled);
    copies_spool::close_file();
    copies_spool::free_chunk_list();
  }
}

TEST_F(CopiesSpool, TheSpoolLiesInTheFolderOfTheOutputName) {
  std::filesystem::create_directories(m_folder.path() / "plots");
  int32_t copies = 2;
  copies_spool::set_up(HT("C:\\plots\\"), copies, 4);
  EXPECT_TRUE(copies_spool::file_open());
  EXPECT_TRUE(std::filesystem::exists(m_folder.path() / "plots" / "tarvo.cpy"));
}

TEST_F(CopiesSpool, ASpoolThatCannotBeMadeIsReportedAndSendsNothing) {
  int32_t copies = 2;
  // The missing folder is never created, so the spool cannot open. The calls after it still run
  // without any error of their own, and the failure is only reported by failed() after the replay.
  copies_spool::set_up(HT("C:\\missing\\"), copies, 4);
  EXPECT_FALSE(copies_spool::file_open());
  copies_spool::append("lost", 4);
  copies_spool::mark_chunk_boundary();
  copies_spool::close_file();
  Recording_Target target;
  copies_spool::send_further_copies(copies, target);
  EXPECT_TRUE(copies_spool::failed());
  EXPECT_EQ(target.sent, "");
  // Even when nothing is sent, the status window is closed once.
  EXPECT_EQ(target.closed, 1);
}

// What another process does to the spool's name between the page and its further copies
// changes nothing that is sent: they are read back through the descriptor that wrote them.
TEST_F(CopiesSpool, TheFurtherCopiesAreWhatWasWrittenWhateverBecomesOfTheName) {
  const std::filesystem::path spool = m_folder.path() / "tarvo.cpy";
  const std::filesystem::path other = m_folder.path() / "other";
  const auto write_other = [&other] {
    std::ofstream(other, std::ios::binary) << "ANOTHER JOB'S PAGE, LONGER THAN THIS ONE";
  };
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"removed", [&] { std::filesystem::remove(spool); }},
      {"replaced by another plot's spool",
       [&] {
         std::filesystem::remove(spool);
         std::ofstream(spool, std::ios::binary) << "SOMEONE ELSE'S SPOOL";
       }},
      {"a hard link to another file",
       [&] {
         write_other();
         std::filesystem::remove(spool);
         std::filesystem::create_hard_link(other, spool);
       }},
      {"a symbolic link to another file",
       [&] {
         write_other();
         std::filesystem::remove(spool);
         std::filesystem::create_symlink(other, spool);
       }},
      {"renamed over by another file",
       [&] {
         write_other();
         std::filesystem::rename(other, spool);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(spool);
    std::filesystem::remove(other);
    int32_t copies = 3;
    // An empty host_string from set_up means success here.
    ASSERT_EQ(copies_spool::set_up(HT(""), copies, 4), host_string());
    spool_four_rows();
    // The change comes after spool_four_rows has closed the file, so the replay must not depend on
    // the name still pointing at the spool.
    c.change();
    Recording_Target target;
    copies_spool::send_further_copies(copies, target);
    const std::string page = "HEADER....band1band3trailer";
    EXPECT_EQ(target.sent, page + page);
    EXPECT_FALSE(copies_spool::failed());
    // Freed at the end of each case so the next set_up starts with no chunk list.
    copies_spool::free_chunk_list();
  }
}

// A spool write that fails (here: the file size limit) stops the spool; the further copies are
// not sent, and the failure says the spool's path, the system's reason and what went out whole.
TEST_F(CopiesSpool, AWriteThatFailsIsSaidWithItsReasonAndSendsNoFurtherCopy) {
  int32_t copies = 3;
  ASSERT_EQ(copies_spool::set_up(HT(""), copies, 4), host_string());
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // SIGXFSZ is ignored so that a write over the limit fails with an error instead of ending the
  // process. The limit and the handler are restored right after the page.
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // 12 bytes hold the 10-byte header, but the 5-byte band that follows would take the file to 15,
  // so that write fails.
  small.rlim_cur = 12;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  spool_four_rows();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous_handler);

  Recording_Target target;
  copies_spool::send_further_copies(copies, target);
  EXPECT_EQ(target.sent, "");
  EXPECT_EQ(target.closed, 1);
  EXPECT_TRUE(copies_spool::failed());
  // failure_detail takes the copy count. One of three whole means only the page itself went out;
  // no further copy was sent.
  EXPECT_EQ(copies_spool::failure_detail(copies),
            HT("tarvo.cpy: The file size exceeds the limit allowed and cannot be saved. (1 of 3 "
               "copies went out whole)"));
}

}  // namespace
