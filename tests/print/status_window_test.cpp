/*
 * Plots pages through the print fixture and inspects the status window the driver makes, as the
 * staged tree's window agent records it: its title, labels, progress bars and picture for ports,
 * plot files, copies and undrawn pages, and that it is hidden or gone once its page ends or fails.
 * Further tests check that a host exception mid-page lets go of the copies spool and the engine
 * library, and that the status pictures are in the resource library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/corra/zr_error.h"
#include "platform/release/host_text.h"
#include "platform/win/bitmap_resources.h"
#include "platform/win/dialog_input.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"
#include "platform/win/window.h"
#include "tests/print/print_fixture.h"

namespace lindram::test {
namespace {

class StatusWindow : public Print_Fixture {
 protected:
  // The status window of the last page: the last modeless window the driver made.
  HWND status_window() {
    // Window events build up across the fixture's plots in order, so the last created window
    // belongs to the latest page; nullptr if none was made.
    HWND last = nullptr;
    for (const auto& event : tree.agent().window_events()) {
      if (event.event == win::WindowEvent::created) last = event.window;
    }
    return last;
  }
  // nullptr when no control has the id.
  static const win::ControlView* control(const win::WindowView& view, int id) {
    for (const auto& c : view.controls) {
      if (c.id == id) return &c;
    }
    return nullptr;
  }
  static std::vector<win::ControlView> bars(const win::WindowView& view) {
    std::vector<win::ControlView> found;
    for (const auto& c : view.controls) {
      if (c.kind == u"progress bar") found.push_back(c);
    }
    return found;
  }
  // With several pictures the last one listed is taken, which the tests treat as the right-hand
  // picture.
  static UINT right_picture(const win::WindowView& view) {
    UINT last = 0;
    for (const auto& c : view.controls) {
      if (c.kind == u"picture") last = c.image_id;
    }
    return last;
  }
  // The control's top edge in window coordinates; the two bars are told apart by their height.
  static int top_of(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    return rect.top;
  }
};

TEST_F(StatusWindow, OneCopyShowsTheRowsOfThePage) {
  // A port with one copy: a single bar counts the page's 4125 rows.
  plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 3\nport C:\\port.prn\n", mark_drawn);
  HWND window = status_window();
  ASSERT_NE(window, nullptr);
  const win::WindowView view = win::view_window(window);
  EXPECT_EQ(view.title, u"Print Spool Status");
  EXPECT_EQ(right_picture(view), 139u) << "template 112: to a device";
  EXPECT_EQ(control(view, 1041)->text, u"Current Page");
  EXPECT_EQ(control(view, 1042)->text, u"");
  const auto found = bars(view);
  ASSERT_EQ(found.size(), 1u);
  // The bar runs from 0 to 4125 rows and ends full, so every row was counted.
  EXPECT_EQ(top_of(found[0].window), 25);
  EXPECT_EQ(found[0].minimum, 0);
  EXPECT_EQ(found[0].maximum, 4125);
  EXPECT_EQ(found[0].position, 4125);
  EXPECT_FALSE(view.visible) << "ended with the page";
}

TEST_F(StatusWindow, SeveralCopiesShowTheCopiesAboveTheRows) {
  const auto previous = std::filesystem::current_path();
  // The copies plot runs with the tree root as current directory, put back afterwards.
  std::filesystem::current_path(tree_root());
  plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 3\ncopies 3\nport C:\\port.prn\n",
       mark_drawn);
  std::filesystem::current_path(previous);
  const win::WindowView view = win::view_window(status_window());
  EXPECT_EQ(view.title, u"Print Spool Status (3 Copies)");
  EXPECT_EQ(control(view, 1041)->text, u"Number of Copies");
  EXPECT_EQ(control(view, 1042)->text, u"Current Page");
  const auto found = bars(view);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(top_of(found[0].window), 25);
  EXPECT_EQ(found[0].maximum, 100);
  // One step at the start, then one every 4125 x 3 / 100 rows or chunks: 33 per pass.
  EXPECT_EQ(found[0].position, 100);
  // The rows bar sits 50 below the copies bar.
  EXPECT_EQ(top_of(found[1].window), 75);
  // The replay counts chunks: the one before the rows, one per row, the last one-row band's
  // and the one that ends the job.
  EXPECT_EQ(found[1].maximum, 4127);
}

TEST_F(StatusWindow, TheTemplateFollowsTheDestinationAndTheDrawing) {
  plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 3\nplot-file C:\\out.pwg\n", mark_drawn);
  // Each plot makes its own window, so status_window reads this page's picture.
  EXPECT_EQ(right_picture(win::view_window(status_window())), 140u) << "to a file: 116";
  plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 3\nplot-file C:\\out.pwg\n", nullptr);
  EXPECT_EQ(right_picture(win::view_window(status_window())), 141u) << "nothing drawn: 117";
}

TEST_F(StatusWindow, OpensOnlyOnceThePageIsUnderWayAndClosesOnAFailure) {
  setenv("TARVO_ENGINE_FAIL", "InitPage=-15", 1);
  // With InitPage failing no status window was made: it opens only once the engine has taken the
  // page.
  EXPECT_THROW(plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 3\nplot-file C:\\out.pwg\n",
                    mark_drawn),
               ZR_Error);
  EXPECT_EQ(status_window(), nullptr);
  // A page before, so that the failing one has to make its own window.
  unsetenv("TARVO_ENGINE_FAIL");
  plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 3\nplot-file C:\\out.pwg\n", mark_drawn);
  HWND first = status_window();
  // Failing the third BandOut makes the error come while the window is open.
  setenv("TARVO_ENGINE_FAIL", "BandOut#3=-15", 1);
  EXPECT_THROW(plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 3\nplot-file C:\\out.pwg\n",
                    mark_drawn),
               ZR_Error);
  // The failing page made its own window, which is hidden, and the first page's window has been
  // destroyed.
  ASSERT_NE(status_window(), first);
  EXPECT_FALSE(IsWindowVisible(status_window()));
  EXPECT_FALSE(IsWindow(first)) << "one window at most stays after its page";
}

// Whether the process still holds a file of that name open, or a library of that name loaded.
bool holds_open(const std::string& name) {
  // Each entry in /proc/self/fd links to what the descriptor refers to; the error-code form of
  // read_symlink gives an empty path on failure, so unreadable entries simply do not match.
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(fd.path(), error).filename() == name) return true;
  }
  return false;
}
bool holds_loaded(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    // Lines of /proc/self/maps end with the mapped file's path; matching "/" plus the name keeps a
    // longer name ending the same way from matching.
    if (line.ends_with("/" + name)) return true;
  }
  return false;
}

// A host whose cancel question throws, midway through the rows.
class Throwing_Progress : public Cancel_At {
 public:
  Throwing_Progress() : Cancel_At(0) {}
  std::int32_t report_status(std::int32_t status) override {
    // Counts cancel questions itself, apart from the base class's private count, and throws on the
    // hundredth; other questions go on to Cancel_At, which with 0 never cancels.
    if (status == ask_cancelled && ++m_asked == 100) {
      throw ZR_Error(nullptr, 1, HT("host"), HT("cancel callback"), nullptr);
    }
    return Cancel_At::report_status(status);
  }

 private:
  int m_asked = 0;
};

TEST_F(StatusWindow, AnExceptionFromTheHostLetsGoOfTheWholeJob) {
  Throwing_Progress progress;
  // Two copies to a port, so the copies spool and the engine library are both in use when the host
  // throws.
  const std::string two_copies_to_a_port =
      "media-size A4_Roll_Paper_Portrait\nres-color-mem 3\nport C:\\port.prn\ncopies 2\n";
  try {
    plot(two_copies_to_a_port, mark_drawn, &progress);
    ADD_FAILURE() << "no exception";
  } catch (const ZR_Error& error) {
    EXPECT_EQ(error.detail_text().view(), HT("cancel callback"));
  }
  ASSERT_NE(status_window(), nullptr) << "the window was open when the host threw";
  EXPECT_FALSE(IsWindowVisible(status_window()));
  EXPECT_FALSE(holds_open("tarvo.cpy")) << "the copies spool is closed";
  EXPECT_FALSE(holds_loaded("T_KZPW31.DLL")) << "the engine library is unloaded";
  // Nothing held spoils the next page.
  plot(two_copies_to_a_port, mark_drawn);
  EXPECT_FALSE(IsWindowVisible(status_window()));
  EXPECT_FALSE(holds_open("tarvo.cpy"));
}

TEST_F(StatusWindow, ThePicturesAreInTheResourceLibrary) {
  // Loads the staged resource library directly to look up bitmaps by id; it is freed at the end.
  HMODULE resources = LoadLibraryW(win::wide_text(tree.resources_path()).c_str());
  ASSERT_NE(resources, nullptr);
  const struct {
    UINT id;
    int width;
    int height;
  } pictures[] = {{138, 112, 24}, {139, 74, 80}, {140, 74, 80}, {141, 79, 79}};
  for (const auto& p : pictures) {
    const win::BitmapResource* bitmap = win::find_bitmap(resources, p.id);
    ASSERT_NE(bitmap, nullptr) << p.id;
    EXPECT_EQ(bitmap->width, p.width);
    EXPECT_EQ(bitmap->height, p.height);
    EXPECT_EQ(bitmap->pixels.size(), static_cast<std::size_t>(p.width * p.height));
  }
  const win::BitmapResource* sign = win::find_bitmap(resources, 141);
  // Pixels run row by row, 79 wide: index 39 * 79 + 10 is row 39, column 10.
  EXPECT_EQ(sign->pixels[39 * 79 + 10], 0xF8D020u) << "a yellow sign";
  EXPECT_EQ(sign->pixels[30 * 79 + 39], 0u) << "with a black exclamation mark";
  FreeLibrary(resources);
}

}  // namespace
}  // namespace lindram::test
