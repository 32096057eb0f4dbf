#include <gtest/gtest.h>

#include "tests/print/print_fixture.h"

namespace lindram::test {
namespace {

class PrintJob : public Print_Fixture {};

TEST_F(PrintJob, RgbPageDecodes) {
  plot("media-size A4_Roll_Paper_Portrait\nres-color-mem 0\nplot-file C:\\out.pwg\n",
       [](RASTER_Driver& device) {
         mark_drawn(device);
         fill_rgb(device, 0, 0, 10, 10, 0x0000FF);
       });
  const Engine_Trace t = trace();
  for (const auto& c : t.calls) std::cerr << c << " ";
  std::cerr << "\nraster " << raster_width << "x" << raster_height << " band " << band_width
            << "\n";
  const auto bytes = file_bytes(u"out.pwg");
  const Pwg_Stream stream = read_pwg(bytes);
  ASSERT_EQ(stream.pages.size(), 1u);
  std::cerr << stream.pages[0].header.cupsWidth << "x" << stream.pages[0].header.cupsHeight << "\n";
}

}  // namespace
}  // namespace lindram::test
