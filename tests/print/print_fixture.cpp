/*
 * Implements the print fixture: each test gets a staged driver tree installed and loaded, with the
 * engine's trace routed to trace.txt under the tree root. plot builds a fresh Plot_Session for
 * each call, configures it from the given lines and runs host::plot_pages with a drawing callback
 * that records the device's raster size before handing the device to the test. Afterwards
 * file_bytes, file_exists and trace read back what the plot left on drive C:, and the fill helpers
 * write pixels straight into the device's page image.
 */
#include "tests/print/print_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "device/page_image.h"
#include "host/host_configuration.h"
#include "host/plot_job.h"
#include "host/plot_session.h"
#include "platform/corra/zr_error_handler.h"
#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/host_text_conversion.h"

namespace page_image = lindram::device::page;

namespace lindram::test {

// Answers a shared "(missing)" string instead of throwing, so a check on an absent field fails on
// its value rather than aborting the test.
const std::string& Engine_Trace::field(const std::string& record_field) const {
  static const std::string missing = "(missing)";
  const auto found = fields.find(record_field);
  return found == fields.end() ? missing : found->second;
}

// Only cancel questions are counted; other statuses go to the base class. With m_nth = 2 the first
// question answers 0 and the second and each later one 1; m_nth = 0 never cancels.
std::int32_t Cancel_At::report_status(std::int32_t status) {
  if (status != ask_cancelled) return ZR_Progress::report_status(status);
  ++m_asked;
  return m_nth > 0 && m_asked >= m_nth ? 1 : 0;
}

// A page on which this was never called is handled as one nothing drew on, as the empty-page tests
// show.
void mark_drawn(RASTER_Driver& device) { device.set_current_output_driver(&device); }

void fill_rgb(RASTER_Driver& device, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) page_image::context(device.page())->put32(x, y, rgb);
  }
}

void fill_busy(RASTER_Driver& device, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Even columns take y % 200 (0 to 199), odd ones 200 + x % 50 (200 to 249), copied into all
      // three bytes, so neighbouring pixels seldom match.
      const auto level = static_cast<std::uint32_t>(x % 2 == 0 ? y % 200 : 200 + x % 50);
      page_image::context(device.page())->put32(x, y, level * 0x010101u);
    }
  }
}

void fill_index(RASTER_Driver& device, int x0, int y0, int x1, int y1, std::uint8_t index) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) page_image::context(device.page())->put8(x, y, index);
  }
}

Print_Fixture::Print_Fixture() {
  tree.install();
  library = tree.load();
  // Each test's trace goes to its own tree root; plot removes the old trace first, so trace()
  // reads only the latest page.
  setenv("TARVO_ENGINE_TRACE", (tree_root() / "trace.txt").c_str(), 1);
}

Print_Fixture::~Print_Fixture() {
  unsetenv("TARVO_ENGINE_TRACE");
  // Clearing the failure variable keeps a failure set by one test from reaching the next.
  unsetenv("TARVO_ENGINE_FAIL");
}

std::filesystem::path Print_Fixture::tree_root() const { return *win::to_linux_path(u"C:\\"); }

void Print_Fixture::plot(const std::string& configuration, const Draw& draw,
                         ZR_Progress* progress) {
  std::filesystem::remove(tree_root() / "trace.txt");
  // A new session for each call, so each plot starts from its own session state.
  host::Plot_Session session(*library,
                             ZR_Smart_Pointer<ZR_Error_Handler>(new ZR_Error_Handler(nullptr)));
  session.configure(
      host::parse_host_configuration("lindram-host-configuration 1\n" + configuration, "saved.cfg"),
      "saved.cfg");
  host::Plot_Request page;
  page.document_name = HT("C:\\drawings\\sheet.dwg");
  page.progress = progress;
  // The device arrives as plotter device data and is cast to RASTER_Driver; its raster size is
  // recorded before the test draws, and a null draw leaves the page undrawn.
  page.draw = [&](ZR_Plotter_Device_Data& data, int) {
    auto& device = static_cast<RASTER_Driver&>(data);
    raster_width = device.m_raster_width;
    raster_height = device.m_raster_height;
    band_width = device.m_band_width;
    if (draw) draw(device);
  };
  host::plot_pages(session, page);
}

std::vector<std::uint8_t> Print_Fixture::file_bytes(const host_string& relative) const {
  std::ifstream in(*win::to_linux_path(u"C:\\" + win::wide_text(relative)), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Print_Fixture::file_exists(const host_string& relative) const {
  return std::filesystem::exists(*win::to_linux_path(u"C:\\" + win::wide_text(relative)));
}

Engine_Trace Print_Fixture::trace() const {
  Engine_Trace result;
  std::ifstream in(tree_root() / "trace.txt");
  // Each line is tab-separated: "call NAME", "result NAME VALUE" or "field RECORD FIELD x VALUE",
  // the fourth part of a field line being skipped.
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> parts;
    std::stringstream split(line);
    for (std::string part; std::getline(split, part, '\t');) parts.push_back(part);
    if (parts.size() >= 2 && parts[0] == "call") result.calls.push_back(parts[1]);
    if (parts.size() >= 3 && parts[0] == "result") result.results[parts[1]] = std::stoi(parts[2]);
    if (parts.size() >= 5 && parts[0] == "field") {
      result.fields[parts[1] + "." + parts[2]] = parts[4];
      // A band is recorded when its bottom arrives, taking the top and row count last traced; had
      // either not been traced, operator[] would insert an empty string and stoi would throw.
      if (parts[1] == "Engine_Band_Rect" && parts[2] == "bottom") {
        result.bands.push_back({std::stoi(result.fields["Engine_Band_Rect.top"]),
                                std::stoi(parts[4]),
                                std::stoi(result.fields["Engine_Band_Header.rows"])});
      }
    }
  }
  return result;
}

}  // namespace lindram::test
