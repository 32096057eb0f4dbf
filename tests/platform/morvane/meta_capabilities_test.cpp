/*
 * Tests ZR_Meta_Capabilities. It keeps its own copies of the family and model it is handed, and
 * its equality covers every part, including whether a model is present. clone makes a deep copy
 * and answers null if any of its allocations fails. A setter that cannot copy throws out_of_memory
 * and keeps the old part.
 */
#include "platform/morvane/zr_meta_capabilities.h"

#include <gtest/gtest.h>

#include <memory>

#include "no_leaks.h"
#include "platform/corra/testing.h"
#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/release/host_text.h"

namespace {

using MetaCapabilities = NoLeaks;

// Filled the way a driver describes itself, with the family and model handed over as
// short-lived objects.
std::unique_ptr<ZR_Meta_Capabilities> described(const host_char* model_name) {
  // Only the model name varies between calls, so tests can build equal descriptions and
  // descriptions that differ in one part.
  auto meta = std::make_unique<ZR_Meta_Capabilities>();
  meta->set_driver_path(HT("C:\\drivers\\tarvo.vrd"));
  meta->set_driver_version(HT("1.00"));
  meta->set_maker_suffix(HT(" - by TARVO"));
  meta->set_meta_flag(0);
  {
    auto family = std::make_unique<ZR_Family>();
    family->set_family_name(HT("TARVO VK42R63R Series"));
    family->set_family_info(HT("Large format"));
    auto model = std::make_unique<ZR_Model>();
    model->set_model_name(model_name);
    model->set_model_text_3(HT("third"));
    model->set_model_switch_3(1);
    // Two entries with the same first value are both kept, in the order they were added.
    model->add_model_entry(5, 3);
    model->add_model_entry(5, 4);
    model->set_driver_locale(HT("4B00409"));
    meta->set_family(family.get());
    meta->set_model(model.get());
  }  // the caller deletes what it handed over
  return meta;
}

TEST_F(MetaCapabilities, KeepsCopiesOfFamilyAndModel) {
  auto meta = described(HT("TARVO VK42R63R"));
  ASSERT_TRUE(meta->get_family());
  ASSERT_TRUE(meta->get_model());
  EXPECT_TRUE(meta->get_family()->get_family_name() == HT("TARVO VK42R63R Series"));
  const auto model = meta->get_model();
  EXPECT_TRUE(model->get_model_name() == HT("TARVO VK42R63R"));
  EXPECT_TRUE(model->get_model_text(3) == HT("third"));
  // Text 7 and switch 0 were never set, so they read as empty and 0.
  EXPECT_TRUE(model->get_model_text(7).empty());
  EXPECT_EQ(model->get_model_switch(3), 1);
  EXPECT_EQ(model->get_model_switch(0), 0);
  EXPECT_EQ(model->get_model_entries(), (std::vector<ZR_Model_Entry>{{5, 3}, {5, 4}}));

  // Null removes the family.
  meta->set_family(nullptr);
  EXPECT_FALSE(meta->get_family());
}

TEST_F(MetaCapabilities, EqualityCoversEveryPart) {
  EXPECT_TRUE(*described(HT("A")) == *described(HT("A")));
  EXPECT_FALSE(*described(HT("A")) == *described(HT("B")));

  // An object without a model never equals one that has a model, whichever side of == it is on.
  auto without_model = described(HT("A"));
  without_model->set_model(nullptr);
  EXPECT_FALSE(*without_model == *described(HT("A")));
  EXPECT_FALSE(*described(HT("A")) == *without_model);

  auto other_flag = described(HT("A"));
  other_flag->set_meta_flag(1);
  EXPECT_FALSE(*other_flag == *described(HT("A")));
}

TEST_F(MetaCapabilities, CloneIsIndependent) {
  auto meta = described(HT("A"));
  std::unique_ptr<ZR_Meta_Capabilities> copy(meta->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(*copy == *meta);
  // The copy's model is a separate object, so later changes to the original do not reach it.
  EXPECT_NE(copy->get_model().get(), meta->get_model().get());

  meta->get_model()->set_model_name(HT("changed"));
  meta->set_driver_version(HT("9.99"));
  EXPECT_TRUE(copy->get_model()->get_model_name() == HT("A"));
  EXPECT_TRUE(copy->get_driver_version() == HT("1.00"));
}

TEST_F(MetaCapabilities, CloneThatCannotCopyAPartIsNull) {
  auto meta = described(HT("A"));
  for (int nth = 1; nth <= 3; ++nth) {  // the object, its family, its model
    SCOPED_TRACE(nth);
    // Each pass fails a different allocation of clone, and every one of them makes clone answer
    // null.
    corra::testing::fail_object_allocation(nth);
    EXPECT_EQ(meta->clone(), nullptr);
  }
}

TEST_F(MetaCapabilities, SetterThatCannotCopyThrowsAndKeepsThePart) {
  auto meta = described(HT("A"));
  ZR_Model other;
  other.set_model_name(HT("B"));
  // The copy of the new model cannot be allocated. set_model throws ZR_Error naming itself, and
  // the model is still "A".
  corra::testing::fail_object_allocation(1);
  try {
    meta->set_model(&other);
    ADD_FAILURE() << "no error";
  } catch (const ZR_Error& error) {
    EXPECT_EQ(error.message_number(), corra::message::out_of_memory);
    EXPECT_TRUE(error.function_text() == HT("ZR_Meta_Capabilities::set_model"));
  }
  EXPECT_TRUE(meta->get_model()->get_model_name() == HT("A"));
}

}  // namespace
