// The device's life cycle as the host drives it: creation, error handler and output channel,
// definitions it hands out, and the output latch.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "device/page_image.h"
#include "platform/corra/testing.h"
#include "platform/morvane/testing.h"
#include "platform/morvane/zr_progress.h"
#include "platform/release/host_text.h"
#include "tests/device/staged/host_error.h"
#include "tests/device/staged/staged_device.h"
#include "tests/support/release_rules.h"

namespace page_image = lindram::device::page;

namespace lindram::test {
namespace {

// The device inherits the transparency operations unchanged where its host's base has them.
template <typename Device>
constexpr bool kHasTransparency = requires(Device& device) {
  // None of the three calls is evaluated; each only has to compile for the concept to hold, so
  // passing true changes no device.
  device.can_alpha_blend();
  device.set_plot_transparency(true);
  device.get_plot_transparency();
};

// A template, so that the calls are not compiled where the operations do not exist.
template <typename Device>
void check_base_transparency(Device& device) {
  if constexpr (kHasTransparency<Device>) {
    EXPECT_FALSE(device.can_alpha_blend());
    // The flag reads false before the setter runs and true after it, so the setter is seen to
    // change what the getter returns.
    EXPECT_FALSE(device.get_plot_transparency());
    device.set_plot_transparency(true);
    EXPECT_TRUE(device.get_plot_transparency());
  }
}

TEST(DeviceLifeCycle, TransparencyOperationsAreTheBasesWhereTheHostHasThem) {
  // The concept's result must equal the release rule both ways: a base that gains the operations
  // without the rule, or loses them with it, fails here.
  EXPECT_EQ(kHasTransparency<RASTER_Driver>, release_rules().transparency_operations);
  StagedDevice staged;
  // The created device is cast to RASTER_Driver so that the checks run on the same type the
  // concept was tested on above.
  check_base_transparency(static_cast<RASTER_Driver&>(staged.session().create_device()));
}

// The device keeps its page in a Raster_Buffer where the host has the imaging library.
template <typename Device>
constexpr bool kHasRasterBuffer = requires(Device& device) {
  // Only the member's existence is tested; a device without m_raster makes the concept false.
  device.m_raster;
};

TEST(DeviceLifeCycle, PageImageBelongsToTheHostsImageLibrary) {
  EXPECT_EQ(kHasRasterBuffer<RASTER_Driver>, release_rules().page_image_library == "QxImaging.dll");
}

TEST(DeviceLifeCycle, NewDeviceHasItsDrawingActionsAndNothingElse) {
  StagedDevice staged;
  // The count is taken before creation so the end of the test can show delete_device left no
  // object alive.
  const long before = corra::testing::live_objects();
  auto& device = static_cast<RASTER_Driver&>(staged.session().create_device());

  // A fresh device has no colour system, resolution, channel, definition or page image; its page
  // number starts at 1 and each of the three pixel types is 3.
  EXPECT_EQ(device.m_color_system, 0);
  EXPECT_EQ(device.m_dpi, 0);
  EXPECT_EQ(device.m_page_number, 1);
  EXPECT_EQ(device.m_pixel_types, (std::array<std::int32_t, 3>{3, 3, 3}));
  EXPECT_FALSE(device.m_plotter_io);
  EXPECT_EQ(device.definition(), nullptr);
  EXPECT_EQ(page_image::image(device.page()), nullptr);
  EXPECT_FALSE(device.get_standard_actions());

  const ZR_Renderer_Options& requested = device.get_requested_renderer_options();
  EXPECT_EQ(requested.buffer_depth(), 8);
  EXPECT_EQ(requested.pixel_aspect(), 1.0f);
  EXPECT_EQ(requested.window_origin(), (ZR_Int_XY{0, 0}));
  EXPECT_EQ(requested.window_size(), (ZR_Int_XY{32767, 32767}));

  // Dot, polytriangle, DCI image at a float and at an integer point, clear; each its own
  // function.
  std::set<ZR_Action_Function> functions;
  int enabled = 0;
  // Counting over every action number catches an extra enabled action that checking the five
  // listed ones alone would miss.
  for (int number = 0; number < zr_action::count; ++number) {
    enabled += device.get_action(number)->enabled ? 1 : 0;
  }
  EXPECT_EQ(enabled, 5);
  // Each listed action is owned by this device with data 0; collecting the functions in a set and
  // expecting 5 shows that no two of them share a function.
  for (const int action : {87, 13, 89, 91, 114}) {
    SCOPED_TRACE(action);
    const Renderer_Action_Entry* entry = device.get_action(action);
    EXPECT_TRUE(entry->enabled);
    EXPECT_EQ(entry->owner, &device);
    EXPECT_EQ(entry->data, 0);
    functions.insert(entry->function);
  }
  EXPECT_EQ(functions.size(), 5u);

  staged.session().delete_device();
  EXPECT_EQ(corra::testing::live_objects(), before);
}

TEST(DeviceLifeCycle, SecondErrorHandlerReplacesTheChannel) {
  StagedDevice staged;
  RASTER_Driver& device = static_cast<RASTER_Driver&>(staged.session().create_device());
  device.set_error_handler(staged.session().error_handler());
  const ZR_Smart_Pointer<ZR_Plotter_IO> first = device.m_plotter_io;
  ASSERT_TRUE(first);
  // Two references: one held by the device, one by the local pointer `first`.
  EXPECT_EQ(first->reference_count(), 2);

  device.set_error_handler(staged.session().error_handler());
  // The second handler makes a new channel; the old one drops to a count of 1, held only by
  // `first`, so the device released it.
  EXPECT_NE(device.m_plotter_io, first);
  EXPECT_EQ(first->reference_count(), 1) << "the device let go of the first channel";
  EXPECT_EQ(device.m_plotter_io->reference_count(), 1);
}

TEST(DeviceLifeCycle, ErrorHandlerFailures) {
  struct Case {
    const char* name;
    void (*arrange)();
    host_string detail;
    bool channel_kept;
  };
  // Each case makes a different allocation fail, and the error detail names it; only the class
  // factory failure leaves the earlier channel in place.
  const Case cases[] = {
      {"no class factory", [] { corra::testing::fail_object_allocation(1); }, HT("pCF"), true},
      {"no channel", [] { morvane::testing::fail_factory_creation(1); }, HT("m_plotter_io"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedDevice staged;
    RASTER_Driver& device = static_cast<RASTER_Driver&>(staged.session().create_device());
    // An earlier handler and channel are installed first, so each case can see whether the failing
    // call keeps or drops that channel.
    const ZR_Smart_Pointer<ZR_Error_Handler> old_handler(new ZR_Error_Handler(nullptr));
    device.set_error_handler(old_handler);
    const ZR_Smart_Pointer<ZR_Plotter_IO> old_channel = device.m_plotter_io;

    c.arrange();
    const auto error =
        host_error_of([&] { device.set_error_handler(staged.session().error_handler()); });
    // Both injections are switched off whatever case ran, so no pending failure reaches the next
    // case.
    corra::testing::fail_object_allocation(0);
    morvane::testing::fail_factory_creation(0);

    ASSERT_TRUE(error);
    EXPECT_FALSE(error->severe);
    EXPECT_EQ(error->number, 100);
    EXPECT_EQ(error->function, HT("raster"));
    EXPECT_EQ(error->detail, c.detail);
    EXPECT_EQ(error->revision, HT("$Workfile: raster $ $Revision: 37 $"));
    EXPECT_EQ(device.error_handler(), staged.session().error_handler())
        << "the new handler is kept";
    if (c.channel_kept) {
      EXPECT_EQ(device.m_plotter_io, old_channel);
    } else {
      EXPECT_FALSE(device.m_plotter_io);
    }
  }
}

TEST(DeviceLifeCycle, EveryDefinitionHandedOutIsNew) {
  StagedDevice staged;
  ZR_Plotter_Device_Data& device = staged.session().create_device();
  device.set_error_handler(staged.session().error_handler());
  // Each definition belongs to the caller, and the unique pointers delete both; they are distinct
  // objects with equal meta capabilities.
  const std::unique_ptr<ZR_Plotter_Definition> first(device.get_plotter_definition());
  const std::unique_ptr<ZR_Plotter_Definition> second(device.get_plotter_definition());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(*first->get_meta_capabilities(), *second->get_meta_capabilities());

  corra::testing::fail_object_allocation(1);
  // If the call returns instead of throwing, the definition is deleted so it does not leak, and
  // the missing error fails the assertion below.
  const auto error = host_error_of([&] { delete device.get_plotter_definition(); });
  corra::testing::fail_object_allocation(0);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 101);
  EXPECT_EQ(error->function, HT("RASTER_Driver::get_plotter_definition"));
  EXPECT_EQ(error->detail, HT("raster"));
}

TEST(DeviceLifeCycle, CancelAndCurrentOutputDriver) {
  StagedDevice staged;
  RASTER_Driver& device = staged.open();
  EXPECT_FALSE(device.is_plot_cancelled()) << "no progress object";

  ZR_Progress progress;
  staged.session().set_progress(&progress);
  staged.session().set_up_device();
  staged.begin_page();
  // Cancellation is read from the session's progress object: clear once the page begins, set as
  // soon as the progress flag is.
  EXPECT_FALSE(device.is_plot_cancelled());
  progress.set_cancelled(true);
  EXPECT_TRUE(device.is_plot_cancelled());

  // The device given is recorded, not the one asked.
  const auto other_device = staged.create_other_device();
  auto* other = static_cast<RASTER_Driver*>(other_device.get());
  // The probe sees exactly the pointer passed in, and begin_page resets it to null.
  device.set_current_output_driver(other);
  EXPECT_EQ(staged.probe().current_output_driver(), other);
  staged.begin_page();
  EXPECT_EQ(staged.probe().current_output_driver(), nullptr) << "every page starts without one";
}

// A short write latches the page's output failure: the rest of the page is dropped until the
// next page begins.
TEST(DeviceLifeCycle, WritePlotDataLatchesAShortWrite) {
  // The loop runs with and without a progress object, since the short write reports to one only
  // when it exists.
  for (const bool with_progress : {true, false}) {
    SCOPED_TRACE(with_progress ? "with progress object" : "without progress object");
    StagedDevice staged;
    ZR_Progress progress;
    if (with_progress) staged.session().set_progress(&progress);
    // Output goes to plot.prn in the staged tree, whose size is checked below.
    staged.configure("plot-file C:\\plot.prn\n");
    RASTER_Driver& device = staged.open();
    staged.begin_page();
    const std::uint8_t block[4] = {1, 2, 3, 4};

    ASSERT_TRUE(device.m_plotter_io->open_output());
    EXPECT_EQ(device.write_plot_data(block, 4), 0);
    EXPECT_FALSE(device.m_output_failed);

    device.m_plotter_io->close_output();  // every write now falls short
    // A short write returns 1, sets the latch, and reports 2 to the progress object when there is
    // one.
    EXPECT_EQ(device.write_plot_data(block, 4), 1);
    EXPECT_TRUE(device.m_output_failed);
    EXPECT_EQ(progress.reported(),
              with_progress ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{});

    ASSERT_TRUE(device.m_plotter_io->open_output());  // appends, as a later page of the plot
    // The write still returns 0 but writes nothing while the latch is set, so the file keeps only
    // the first 4 bytes and no second report is made.
    EXPECT_EQ(device.write_plot_data(block, 4), 0);
    device.m_plotter_io->close_output();
    EXPECT_EQ(std::filesystem::file_size(staged.tree().linux_path(HT("plot.prn"))), 4u)
        << "nothing written after the short write";
    EXPECT_EQ(progress.reported().size(), with_progress ? 1u : 0u) << "reported once";

    staged.begin_page();
    EXPECT_FALSE(device.m_output_failed) << "the next page clears the latch";
    ASSERT_TRUE(device.m_plotter_io->open_output());
    // After the new page, writes reach the output again and the latch stays clear.
    EXPECT_EQ(device.write_plot_data(block, 4), 0);
    EXPECT_FALSE(device.m_output_failed);
  }
}

}  // namespace
}  // namespace lindram::test
