#include "services/modal_state.h"

#include <gtest/gtest.h>

#include "support/test_device.h"

namespace {

struct ModalStateTest : ::testing::Test {
    testing_support::FixedMetrics metrics;
    engine::Runtime runtime{metrics};
    services::ModalState modal{true, true, true};
    int frame = 0;
    void runTo(double ms) {
        while ((frame + 1) * engine::kFrameMs <= ms) runtime.frame(++frame * engine::kFrameMs);
    }
};

TEST_F(ModalStateTest, EachReleaseDropsItsFlagsOnlyOnceItsTimeHasCome) {
    modal.releaseMenuAfter(runtime, 100);
    modal.releaseWindowAfter(runtime, 200);
    runTo(90);
    EXPECT_TRUE(modal.menuPressed);
    runTo(120);
    EXPECT_FALSE(modal.menuPressed);
    EXPECT_TRUE(modal.windowOpen);
    EXPECT_TRUE(modal.windowOpening) << "no release of showwindow was asked";
    runTo(220);
    EXPECT_FALSE(modal.windowOpen);
    EXPECT_TRUE(modal.windowOpening);
}

TEST_F(ModalStateTest, ReleaseAllDropsTheThreeFlags) {
    modal.releaseAllAfter(runtime, 100);
    runTo(120);
    EXPECT_FALSE(modal.windowOpen);
    EXPECT_FALSE(modal.windowOpening);
    EXPECT_FALSE(modal.menuPressed);
}

}  // namespace
