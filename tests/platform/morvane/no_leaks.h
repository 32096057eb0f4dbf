// Fixture for tests that must leave no host object behind and no failure hook armed.
#pragma once

#include <gtest/gtest.h>

#include "platform/corra/testing.h"
#include "platform/morvane/testing.h"

class NoLeaks : public ::testing::Test {
 protected:
  void SetUp() override { live_ = corra::testing::live_objects(); }
  void TearDown() override {
    corra::testing::fail_object_allocation(0);
    morvane::testing::fail_factory_creation(0);
    EXPECT_EQ(corra::testing::live_objects(), live_) << "host objects left behind";
  }

 private:
  long live_ = 0;
};
