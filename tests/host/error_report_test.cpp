// What the host says when a plot fails: the driver's error as it stands, and where the memory ran
// out, the host's own words with the page and the step.
#include "host/error_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/corra/zr_error.h"
#include "platform/corra/zr_exception.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/release/host_text.h"

namespace lindram::host {
namespace {

// The static `anchor` gives every call the same address, which serves as the driver's library
// handle; load_driver_string gives text only for that handle, so any other handle, such as a null
// one, gets none.
HINSTANCE driver_resources() {
  static int anchor = 0;
  return reinterpret_cast<HINSTANCE>(&anchor);
}

// The driver's string table, as far as these errors need it.
int load_driver_string(HINSTANCE library, unsigned id, char16_t* buffer, int size) {
  std::u16string text;
  // Only ids 100, 102 and 104 of the driver's handle have text; any other id or library leaves
  // `text` empty.
  if (library == driver_resources() && id == 100) text = u"INTERNAL ERROR - Memory allocation";
  if (library == driver_resources() && id == 102) {
    text = u"INTERNAL ERROR - Device initialization failure";
  }
  if (library == driver_resources() && id == 104) {
    text = u"Image Engine File Writer DLL load failure";
  }
  // With no text or a size of zero or less, nothing is written to `buffer` and 0 is returned.
  if (text.empty() || size <= 0) return 0;
  // At most size - 1 units are copied, which leaves room for the terminator; for example, size 10
  // with the 34-unit memory allocation text copies 9 units and returns 9, so a short buffer gets a
  // cut text.
  const auto length = std::min(text.size(), static_cast<std::size_t>(size - 1));
  text.copy(buffer, length);
  buffer[length] = u'\0';
  return static_cast<int>(length);
}

// SetUp installs load_driver_string as the corra string loader and keeps the one it replaced;
// TearDown puts that one back, so other tests keep their loader.
class PlotError : public ::testing::Test {
 protected:
  void SetUp() override { m_previous = corra::set_string_loader(&load_driver_string); }
  void TearDown() override { corra::set_string_loader(m_previous); }

  // What print_current_plot_error prints for what `fail` throws.
  static std::string printed(const std::function<void()>& fail, Plot_Position position) {
    std::ostringstream out;
    try {
      // print_current_plot_error runs inside the catch, so the thrown exception is the current one
      // it reports; anything that escapes it leaves printed and reaches the test.
      fail();
    } catch (...) {
      print_current_plot_error(position, out);
    }
    return out.str();
  }

 private:
  corra::String_Loader m_previous = nullptr;
};

// Thrown by value with the driver's handle, so the number's text comes from load_driver_string;
// the detail is what tells apart cases that share a number.
[[noreturn]] void driver_error(int number, const host_char* detail) {
  throw ZR_Error(driver_resources(), number, HT("RASTER_Driver::end_picture"), detail,
                 HT("$Workfile: raster $"));
}

TEST_F(PlotError, SaysWhereTheMemoryRanOutAfterTheErrorAsItStands) {
  using Step = Plot_Position::Step;
  struct Case {
    const char* name;
    std::function<void()> fail;
    Plot_Position position;
    std::string error;  // the driver's or host's error, as the first line of it reads
    std::string said;   // the host's last line: where the memory ran out, or where the page failed
  };
  const Case cases[] = {
      {"a worker ran out while the page was drawn",
       [] { throw std::bad_alloc(); },
       {Step::drawing, 0},
       "",
       "the memory ran out while page 1 was drawn"},
      {"an encoding thread ran out",
       [] { throw std::bad_alloc(); },
       {Step::encoding, 2},
       "",
       "the memory ran out while page 3 was encoded for the printer"},
      {"the next page was begun",
       [] { throw std::bad_alloc(); },
       {Step::beginning, 1},
       "",
       "the memory ran out while page 2 was begun"},
      {"the page image turned invalid",
       [] { driver_error(104, HT("Image Engine: Image is invalid")); },
       {Step::encoding, 0},
       "error 104: Image Engine File Writer DLL load failure",
       "the memory ran out for the page image of page 1"},
      {"the driver's memory allocation error",
       [] { driver_error(100, HT("band")); },
       {Step::encoding, 0},
       "error 100: INTERNAL ERROR - Memory allocation",
       "the memory ran out while page 1 was encoded for the printer"},
      {"a host object, thrown as a pointer",
       [] {
         // Thrown as a pointer with no library handle; the expected line holds the host's own
         // message text, not the driver's.
         throw new ZR_Error(nullptr, corra::message::out_of_memory, HT("lindram plot"), nullptr,
                            nullptr);
       },
       {Step::drawing, 0},
       "error 1020: Host object allocation failure",
       "the memory ran out while page 1 was drawn"},
      {"the engine library could not be loaded for want of memory",
       [] { driver_error(100, HT("T_KZPW31.DLL")); },
       {Step::beginning, 1},
       "error 100: INTERNAL ERROR - Memory allocation",
       "the memory ran out while T_KZPW31.DLL was loaded for page 2"},
      {"the page image could not be made when the page was begun",
       [] { driver_error(102, HT("Image Engine: Image is invalid")); },
       {Step::beginning, 0},
       "error 102: INTERNAL ERROR - Device initialization failure",
       "the memory ran out for the page image of page 1"},
      {"the engine library did not load",
       [] { driver_error(104, HT("T_KZPW31.DLL")); },
       {Step::encoding, 0},
       "error 104: Image Engine File Writer DLL load failure",
       "page 1 failed while it was encoded for the printer"},
      {"the engine's own failure on the second page",
       [] { driver_error(104, HT("Spooler Error")); },
       {Step::encoding, 1},
       "error 104: Image Engine File Writer DLL load failure",
       "page 2 failed while it was encoded for the printer"},
  };
  // The printed text must start with `error` and end with `said` as its last line; for the
  // std::bad_alloc cases `error` is empty, so the first check always holds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = printed(c.fail, c.position);
    EXPECT_EQ(text.substr(0, c.error.size()), c.error) << text;
    // Searching back from size - 2 skips the final newline; for "a\nb\n" (size 4) the search from
    // index 2 finds the newline at 1 and yields "b\n", and text with no earlier newline yields
    // npos + 1, the whole text.
    const std::string last_line = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_EQ(last_line, c.said + "\n") << text;
    // A last line that names a failed page allows no mention of memory anywhere in the text.
    if (c.said.find("memory ran out") == std::string::npos) {
      EXPECT_EQ(text.find("memory ran out"), std::string::npos) << text;
    }
  }
}

// A std::runtime_error passes through printed to the caller.
TEST_F(PlotError, AnythingElseIsThrownOn) {
  EXPECT_THROW(printed([] { throw std::runtime_error("not the host's"); }, {}), std::runtime_error);
}

}  // namespace
}  // namespace lindram::host
