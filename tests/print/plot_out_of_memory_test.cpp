// `lindram plot` through the staged driver when the memory runs out: the plot fails with the
// driver's error as it stands and the host's words for where the memory ran out, and its plot
// file is removed.
#include <gtest/gtest.h>

#include <string>

#include "host/plot_command.h"
#include "platform/release/host_text.h"
#include "platform/win/modules.h"
#include "tests/print/plot_command_fixture.h"
#include "tests/support/page_image_fault.h"

namespace lindram::test {
namespace {

namespace page_imaging = lindram::device::page_imaging;

using PlotOutOfMemory = Plot_Command_Fixture;

const std::string configuration =
    "lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\nres-color-mem 0\n"
    "plot-file C:\\out.pwg\n";

// The imaging library finds no storage for the tiles the drawing writes: the page image turns
// invalid, and the driver says so when it sends the page.
TEST_F(PlotOutOfMemory, APageImageWithoutStorageIsSaidAsMemory) {
  {
    const page_imaging::ScopedFault no_storage(page_imaging::Fault::no_storage);
    EXPECT_EQ(run(configuration, "lindram drawing 1\npage\nweight 2\nline 10 10 150 10\n"),
              host::plot_failed);
  }
  const std::string said = errors.str();
  EXPECT_NE(said.find("error 104: Image Engine File Writer DLL load failure\n"), std::string::npos)
      << said;
  EXPECT_NE(said.find("detail: Image Engine: Image is invalid\n"), std::string::npos) << said;
  EXPECT_NE(said.find("the memory ran out for the page image of page 1\n"), std::string::npos)
      << said;
  EXPECT_FALSE(file_exists(HT("out.pwg")));
}

// The print engine library is there but cannot be loaded for want of memory, when the page is
// begun (the first load) or when it is sent (the second): the memory is named, and the library
// is not said missing.
TEST_F(PlotOutOfMemory, AnEngineThatCannotBeLoadedForWantOfMemoryIsSaidAsMemory) {
  const struct {
    int load;
    const char* function;
  } cases[] = {{1, "RASTER_Driver::begin_picture"}, {2, "RASTER_Driver::end_picture"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    win::testing::fail_load_for_memory(u"t_kzpw31.dll", c.load);
    EXPECT_EQ(run(configuration, "lindram drawing 1\npage\nline 10 10 150 10\n"),
              host::plot_failed);
    win::testing::fail_load_for_memory(u"", 0);
    const std::string said = errors.str();
    EXPECT_NE(said.find("error 100: INTERNAL ERROR - Memory allocation\nfunction: " +
                        std::string(c.function) + "\ndetail: T_KZPW31.DLL\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("the memory ran out while T_KZPW31.DLL was loaded for page 1\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("has not been installed"), std::string::npos) << said;
    EXPECT_EQ(said.find("DLL load failure"), std::string::npos) << said;
    EXPECT_FALSE(file_exists(HT("out.pwg")));
  }
}

}  // namespace
}  // namespace lindram::test
