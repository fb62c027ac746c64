/*
 * Checks the smoothing of one player's path through a list of frames. The helpers build frames
 * from plain x and y lists and read the x values back, so that smoothPath, which changes the
 * frames in place, can be compared with numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/smoothing.h"

using namespace model;

namespace {

constexpr int kPlayer = 3;

// There must be at least as many ys as xs, since the length is taken from xs.
std::vector<Frame> pathOf(const std::vector<double>& xs, const std::vector<double>& ys) {
    std::vector<Frame> frames;
    for (size_t i = 0; i < xs.size(); ++i) {
        Frame f(kFrameSlots);
        f.set(playerBase(kPlayer) + player_slot::x, Slot::number(xs[i]));
        f.set(playerBase(kPlayer) + player_slot::y, Slot::number(ys[i]));
        frames.push_back(f);
    }
    return frames;
}

std::vector<double> xsOf(const std::vector<Frame>& frames) {
    std::vector<double> xs;
    for (const Frame& f : frames) xs.push_back(f.get(playerBase(kPlayer) + player_slot::x).num());
    return xs;
}

}  // namespace

// Each inner point becomes the midpoint of its neighbours, and the one before it is already
// smoothed: (100 + 130) / 2 = 115, then (115 + 160) / 2 = 137.5. A skipped point goes into the
// next midpoint unchanged: (110 + 160) / 2 = 135.
TEST(Smoothing, MidpointsRunInPlaceAndSkipTriplesWithAZero) {
    struct Case {
        const char* name;
        std::vector<double> xs, ys, expected;
    } cases[] = {
        {"six frames",
         {100, 110, 130, 160, 200, 250},
         {50, 50, 50, 50, 50, 50},
         {100, 115, 137.5, 168.75, 209.375, 250}},
        {"five frames are left alone", {100, 110, 130, 160, 200}, {50, 50, 50, 50, 50}, {100, 110, 130, 160, 200}},
        {"a 0 x in the last frame guards frame 5",
         {100, 110, 130, 160, 200, 0},
         {50, 50, 50, 50, 50, 50},
         {100, 115, 137.5, 168.75, 200, 0}},
        {"a 0 y in frame 1 guards frame 2",
         {100, 110, 130, 160, 200, 250},
         {0, 50, 50, 50, 50, 50},
         {100, 110, 135, 167.5, 208.75, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto frames = pathOf(c.xs, c.ys);
        smoothPath(frames, kPlayer);
        EXPECT_EQ(xsOf(frames), c.expected);
    }
}

TEST(Smoothing, TouchesOnlyThePlayersPosition) {
    auto frames = pathOf({100, 110, 130, 160, 200, 250}, {10, 20, 40, 70, 110, 160});
    frames[1].set(playerBase(kPlayer + 1) + player_slot::x, Slot::number(7));
    auto before = frames;
    smoothPath(frames, kPlayer);
    // y is smoothed in the same way as x: (10 + 40) / 2 = 25.
    EXPECT_EQ(frames[1].get(playerBase(kPlayer) + player_slot::y).num(), 25);
    EXPECT_EQ(frames[1].get(playerBase(kPlayer + 1) + player_slot::x), before[1].get(playerBase(kPlayer + 1) + player_slot::x));
    EXPECT_EQ(frames.front(), before.front());
    EXPECT_EQ(frames.back(), before.back());
}
