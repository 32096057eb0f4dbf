/*
 * Checks the intrusive smart pointer over counted objects: copying, moving, self-assignment,
 * assigning raw pointers, conversion from derived to base, and detach. Deletion is observed
 * through the count of Base destructor runs. The fixture's live-object check catches any leak.
 */
#include "platform/corra/zr_smart_pointer.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/corra/testing.h"
#include "platform/corra/zr_counted.h"

namespace {

struct Base : ZR_Counted {
  // Counts destructor runs, and the fixture resets it to zero in SetUp.
  static inline int deleted = 0;
  ~Base() override;
};
Base::~Base() { ++deleted; }

struct Derived : Base {
  ~Derived() override;
};
Derived::~Derived() = default;

class SmartPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The live count at the start, which TearDown expects to be restored.
    live_ = corra::testing::live_objects();
    Base::deleted = 0;
  }
  // Every test must leave no object behind.
  void TearDown() override { EXPECT_EQ(corra::testing::live_objects(), live_); }

  long live_ = 0;
};

TEST_F(SmartPointer, EmptyByDefault) {
  ZR_Smart_Pointer<Base> empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.get(), nullptr);
  EXPECT_TRUE(empty == nullptr);
  empty.reset();
  EXPECT_EQ(Base::deleted, 0);
}

TEST_F(SmartPointer, CopiesCountAndTheLastReleaseDeletes) {
  auto* object = new Base;
  ZR_Smart_Pointer<Base> first(object);
  EXPECT_EQ(object->reference_count(), 1);
  {
    ZR_Smart_Pointer<Base> second = first;
    ZR_Smart_Pointer<Base> third;
    third = second;
    // One reference from each of the three pointers.
    EXPECT_EQ(object->reference_count(), 3);
    EXPECT_TRUE(first == third);
  }
  EXPECT_EQ(object->reference_count(), 1);
  EXPECT_EQ(Base::deleted, 0);

  // Releasing the last reference deletes the object.
  first.reset();
  EXPECT_EQ(Base::deleted, 1);
}

TEST_F(SmartPointer, MoveTransfersTheReference) {
  auto* object = new Base;
  ZR_Smart_Pointer<Base> source(object);
  ZR_Smart_Pointer<Base> target(std::move(source));
  // Moving hands the reference over without touching the count, and leaves the source empty.
  EXPECT_FALSE(source);
  EXPECT_EQ(target.get(), object);
  EXPECT_EQ(object->reference_count(), 1);

  ZR_Smart_Pointer<Base> other(new Base);
  other = std::move(target);  // releases and deletes the object `other` held
  EXPECT_EQ(Base::deleted, 1);
  EXPECT_EQ(object->reference_count(), 1);
}

TEST_F(SmartPointer, SelfAssignmentKeepsTheObject) {
  ZR_Smart_Pointer<Base> held(new Base);
  auto& alias = held;
  // Assigning a pointer to itself, through an alias or through its raw pointer, must not release
  // the object before taking the new reference. The count stays 1.
  held = alias;
  held = held.get();
  EXPECT_TRUE(held);
  EXPECT_EQ(held->reference_count(), 1);
  EXPECT_EQ(Base::deleted, 0);
}

TEST_F(SmartPointer, AssigningAnotherObjectReleasesTheFirst) {
  ZR_Smart_Pointer<Base> held(new Base);
  // Assigning a raw pointer adopts it and releases the old object. Assigning nullptr releases the
  // second one.
  held = new Base;
  EXPECT_EQ(Base::deleted, 1);
  held = nullptr;
  EXPECT_EQ(Base::deleted, 2);
}

TEST_F(SmartPointer, DerivedConvertsToBaseAndDeletesThroughIt) {
  ZR_Smart_Pointer<Derived> derived(new Derived);
  ZR_Smart_Pointer<Base> base = derived;
  EXPECT_EQ(derived->reference_count(), 2);
  EXPECT_TRUE(base == derived);

  // Moving into a pointer to ZR_Object keeps the count at 2. The object is deleted only after both
  // are reset, and Base's destructor runs through the ZR_Object pointer.
  ZR_Smart_Pointer<ZR_Object> object = std::move(derived);
  EXPECT_EQ(base->reference_count(), 2);
  base.reset();
  object.reset();
  EXPECT_EQ(Base::deleted, 1);
}

TEST_F(SmartPointer, DetachHandsTheReferenceOver) {
  ZR_Smart_Pointer<Base> held(new Base);
  // detach empties the pointer but keeps the reference, so the caller now owns it.
  Base* raw = held.detach();
  EXPECT_FALSE(held);
  EXPECT_EQ(raw->reference_count(), 1);
  // After release_reference reports 0, the test deletes raw itself. TearDown's live count confirms
  // that nothing is left.
  EXPECT_EQ(SPMP()->release_reference(raw), 0);
  delete raw;
}

}  // namespace
