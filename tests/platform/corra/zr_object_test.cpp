/*
 * Checks the object base class. Its allocation can be made to fail on a chosen call, which yields
 * null without running the constructor. Copying or assigning an object gives it its own zero
 * reference count.
 */
#include "platform/corra/zr_object.h"

#include <gtest/gtest.h>

#include "platform/corra/testing.h"
#include "platform/corra/zr_smart_pointer.h"

namespace {

struct Built : ZR_Object {
  // Counts constructor runs, so a failed allocation can be shown to skip the constructor.
  static inline int constructions = 0;
  Built() { ++constructions; }
  ~Built() override;
};
Built::~Built() = default;

class AllocationFailure : public ::testing::Test {
 protected:
  // Zero turns failure injection off, so later tests allocate normally.
  void TearDown() override { corra::testing::fail_object_allocation(0); }
};

TEST_F(AllocationFailure, FailedNewYieldsNullAndSkipsTheConstructor) {
  const long live = corra::testing::live_objects();
  const int constructions = Built::constructions;
  corra::testing::fail_object_allocation(1);

  // With the failure armed, new returns null instead of throwing, and no object is counted as
  // live.
  Built* object = new Built;

  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(Built::constructions, constructions);
  EXPECT_EQ(corra::testing::live_objects(), live);
}

TEST_F(AllocationFailure, OnlyTheNthAllocationFails) {
  // Arms failure for the third allocation from now. Only that one fails, and the next succeeds
  // again.
  corra::testing::fail_object_allocation(3);
  Built* first = new Built;
  Built* second = new Built;
  Built* third = new Built;
  Built* fourth = new Built;

  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(third, nullptr);
  EXPECT_NE(fourth, nullptr);
  // The third pointer is null and is not deleted.
  delete first;
  delete second;
  delete fourth;
}

TEST(ZR_Object, CopyIsANewObjectWithoutReferences) {
  const long live = corra::testing::live_objects();
  {
    ZR_Smart_Pointer<Built> held(new Built);
    // A copy is a separate live object, so the count goes up by 2 in total, and it starts with no
    // references.
    Built copy(*held);
    EXPECT_EQ(held->reference_count(), 1);
    EXPECT_EQ(copy.reference_count(), 0);
    EXPECT_EQ(corra::testing::live_objects(), live + 2);

    // Assignment copies the object but not the reference count of the source.
    copy = *held;
    EXPECT_EQ(copy.reference_count(), 0);
  }
  EXPECT_EQ(corra::testing::live_objects(), live);
}

}  // namespace
