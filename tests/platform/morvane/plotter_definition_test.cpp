/*
 * Tests that a standard plotter definition keeps a reference to its error handler and starts with
 * every other part empty, takes over and deletes the capabilities it is given, and keeps its own
 * copy of the shoebox. They also check that it gives fixed negative answers to the host's queries,
 * and that ZR_Progress answers cancel queries and records other statuses. Every fixture test uses
 * the handler in `handler_`, whose reference count shows when a definition takes and releases it.
 */
#include "platform/morvane/zr_std_plotter_definition.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "no_leaks.h"
#include "platform/corra/testing.h"
#include "platform/corra/zr_error.h"
#include "platform/morvane/zr_std_plotter_capabilities.h"
#include "platform/morvane/zr_std_plotter_configuration.h"
#include "platform/release/host_text.h"

namespace {

// Counts destructions in a counter shared by all instances, so a test can see exactly when the
// definition deletes capabilities it was handed.
struct Tracked : ZR_Std_Plotter_Capabilities {
  static inline int deleted = 0;
  ~Tracked() override;
};
Tracked::~Tracked() { ++deleted; }

class PlotterDefinition : public NoLeaks {
 protected:
  // The fixture holds one reference; a definition built from it adds a second, so the count reads
  // 2 while the definition lives and 1 after it is gone.
  ZR_Smart_Pointer<ZR_Error_Handler> handler_{new ZR_Error_Handler(nullptr)};
};

TEST_F(PlotterDefinition, NewDefinitionHoldsOnlyItsHandler) {
  const ZR_Std_Plotter_Definition definition(handler_);
  EXPECT_EQ(definition.get_error_handler(), handler_);
  EXPECT_EQ(handler_->reference_count(), 2);
  EXPECT_FALSE(definition.get_class_factory());
  EXPECT_FALSE(definition.get_meta_capabilities());
  EXPECT_FALSE(definition.get_plotter_capabilities());
  EXPECT_FALSE(definition.get_plotter_configuration());
  EXPECT_FALSE(definition.get_shoebox());
  EXPECT_FALSE(definition.get_bidi_capabilities());
  EXPECT_FALSE(definition.get_bidi_configuration());
  EXPECT_FALSE(definition.get_plotter_validator());
}

TEST_F(PlotterDefinition, TakesOverCapabilitiesAndDeletesThemWithItself) {
  // The counter is static and outlives tests, so it is reset before counting.
  Tracked::deleted = 0;
  {
    ZR_Std_Plotter_Definition definition(handler_);
    auto* first = new Tracked;
    definition.set_plotter_capabilities(first);
    EXPECT_EQ(definition.get_plotter_capabilities().get(), first);
    definition.set_plotter_capabilities(new Tracked);  // replaces and deletes the first
    EXPECT_EQ(Tracked::deleted, 1);
    definition.set_plotter_configuration(new ZR_Std_Plotter_Configuration);
    definition.set_meta_capabilities(new ZR_Meta_Capabilities);
  }
  // Two deletions: the first object when it was replaced, the second when the definition went out
  // of scope; the configuration and meta capabilities are not Tracked and add nothing.
  EXPECT_EQ(Tracked::deleted, 2);
  EXPECT_EQ(handler_->reference_count(), 1);
}

TEST_F(PlotterDefinition, KeepsACopyOfTheShoebox) {
  ZR_Std_Plotter_Definition definition(handler_);
  {
    auto lindram = std::make_unique<ZR_Lindram_Shoebox>();
    lindram->set_default_folder(HT("c:\\"));
    auto shoebox = std::make_unique<ZR_Shoebox>();
    shoebox->set_lindram_shoebox(lindram.get());
    definition.set_shoebox(shoebox.get());
  }  // the driver deletes the shoebox, then the Lindram shoebox
  // Both unique_ptrs were destroyed at the end of the block, so these reads only pass if the
  // definition copied the shoebox and its nested Lindram shoebox.
  ASSERT_TRUE(definition.get_shoebox());
  const auto lindram = definition.get_shoebox()->get_lindram_shoebox();
  ASSERT_TRUE(lindram);
  EXPECT_TRUE(lindram->get_default_folder() == HT("c:\\"));
  // Fields never set stay null in the copy.
  EXPECT_EQ(lindram->get_plot_file_name(), nullptr);
  EXPECT_EQ(lindram->get_progress(), nullptr);
}

TEST_F(PlotterDefinition, StandardAnswersForTheHost) {
  ZR_Std_Plotter_Definition definition(handler_);
  // Seeded with non-empty text so that clearing by the call is visible.
  ZR_String file(HT("x"));
  ZR_String topic(HT("y"));
  EXPECT_FALSE(definition.get_driver_hints_helpfile(file, topic));
  EXPECT_TRUE(file.empty());
  EXPECT_TRUE(topic.empty());
  EXPECT_FALSE(definition.Custom_Config_UI_Available());
  EXPECT_FALSE(definition.CustomConfigure(nullptr));
  EXPECT_FALSE(definition.Longplot_UI_Available());
  EXPECT_FALSE(definition.DevmodeConfigure(nullptr, 0));
  EXPECT_FALSE(definition.get_true_device_colors(ZR_Smart_Pointer<ZR_Palette>(new ZR_Palette)));
}

TEST(ZR_Progress, AnswersCancelAndRecordsOtherStatuses) {
  ZR_Progress progress;
  // Asking whether to cancel gives 0 until set_cancelled(true), then nonzero.
  EXPECT_EQ(progress.report_status(ZR_Progress::ask_cancelled), 0);
  progress.set_cancelled(true);
  EXPECT_NE(progress.report_status(ZR_Progress::ask_cancelled), 0);
  EXPECT_EQ(progress.report_status(ZR_Progress::write_failed), 0);
  // Only write_failed was recorded; the two ask_cancelled queries are answered, not kept.
  EXPECT_EQ(progress.reported(), std::vector<std::int32_t>{ZR_Progress::write_failed});
}

}  // namespace
