// The recording step and the ball pick-up on a bare play: which frames a move writes and what
// it takes out of them.
#include <gtest/gtest.h>

#include <vector>

#include "model/recording.h"
#include "support/bare_play.h"

using namespace model;
using model_testing::BarePlay;

TEST(Recording, AStepAppendsAtTheEndAndElseWritesThePlayersLaterFrames) {
    struct Case {
        const char* name;
        // With the current frame at or past the last one the step appends: 6 frames with current 8
        // grow to 7, not 9, and the current frame becomes 7. With 6 and 3 it writes frames 4 to 6
        // and moves on to 4.
        int frames, current;
        int carried;  // player 1's ball, 0 = none
        int framesAfter, currentAfter;
    } cases[] = {
        {"the first step", 1, 2, 0, 2, 2},
        {"at the last frame", 6, 6, 0, 7, 7},
        {"past the end", 6, 8, 0, 7, 7},
        {"inside the play", 6, 3, 0, 6, 4},
        {"inside the play, carrying a ball", 6, 3, 2, 6, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarePlay bare;
        bare.give(5, 2);  // the recorded frames give ball 2 to player 5
        bare.record(c.frames);
        bare.play.currentFrame = c.current;
        // Player 5 lets go on the rink but not in the frames, so ball 2 has one live carrier when
        // player 1 takes it, and the recorded carry is left for the step to clear.
        bare.player(5).carriedBall = 0;
        bare.player(1).carriedBall = c.carried;
        std::vector<Frame> before = bare.play.frames;
        // Moved after recording, so his new place (170, 320) can be told from the recorded (130,
        // 300).
        bare.player(1).x += 40;
        bare.player(1).y += 20;
        recordStep(bare.play, bare.player(1), 2);
        EXPECT_EQ(bare.frames(), c.framesAfter);
        EXPECT_EQ(bare.play.currentFrame, c.currentAfter);
        if (c.framesAfter > c.frames) {
            EXPECT_EQ(bare.frame(c.framesAfter), captureFrame(bare.play)) << "the rink as it is";
            EXPECT_TRUE(std::equal(before.begin(), before.end(), bare.play.frames.begin())) << "the others unchanged";
            continue;
        }
        // The 2 passed to recordStep lands in frame 1, while the later frames it writes get the
        // player's number in the same slot.
        EXPECT_EQ(bare.playerSlot(1, 1, player_slot::code), Slot::number(2)) << "the block choice";
        for (int n = 2; n <= c.frames; ++n) {
            bool later = n > c.current;
            EXPECT_EQ(bare.playerSlot(n, 1, player_slot::x).num(), later ? bare.player(1).x : 130) << n;
            EXPECT_EQ(bare.playerSlot(n, 1, player_slot::y).num(), later ? bare.player(1).y : 300) << n;
            EXPECT_EQ(bare.carried(n, 1), later ? c.carried : 0) << n;
            EXPECT_EQ(bare.playerSlot(n, 1, player_slot::code).num(), later ? 1 : 0) << n << ": his number";
            // A carrier's ball leaves every frame from the current one on, with its credit.
            bool taken = c.carried == 2 && n >= c.current;
            // With current frame 3, player 5 loses ball 2 from frame 3 on, but player 1's carry is
            // first written in frame 4, so in frame 3 neither of them has it.
            EXPECT_EQ(bare.carried(n, 5), taken ? 0 : 2) << n;
            EXPECT_EQ(bare.ballSlot(n, 2, ball_slot::x).isAbsent(), taken) << n;
        }
    }
}

TEST(Recording, APlayerPicksUpALooseBallUnderHimUnlessHeIsABlockOrCarriesOne) {
    struct Case {
        const char* name;
        // The limit is 2 itself: 1.9 still picks up, 2 and 2.5 do not.
        double code;   // player 1's code in frame 1
        // Applied to both axes, so 14.9 is about 21 away in a straight line and is still picked
        // up: the limit of 15 holds for each axis, not for the distance.
        double dx;     // the ball's distance from him on each axis
        int carrying;  // his ball, 0 = none
        bool onRink;
        bool picksUp;
    } cases[] = {
        {"a ball under him", 0, 0, 0, true, true},
        {"14.9 px away", 1, 14.9, 0, true, true},
        {"15 px away", 0, 15, 0, true, false},
        {"a Block", 2, 0, 0, true, false},
        {"a code past Block", 2.5, 0, 0, true, false},
        {"a code short of Block", 1.9, 0, 0, true, true},
        {"carrying a ball", 0, 0, 4, true, false},
        {"a ball off the rink", 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarePlay bare;
        bare.record(8);
        // From frame 4 on player 6 carries ball 3.
        for (int n = 4; n <= 8; ++n) {
            bare.play.frames[n - 1].set(playerBase(6) + player_slot::ball, Slot::number(3));
            bare.play.frames[n - 1].set(ballBase(3) + ball_slot::owner, Slot::number(6));
            bare.play.frames[n - 1].set(ballBase(3) + ball_slot::x, Slot());
            bare.play.frames[n - 1].set(ballBase(3) + ball_slot::y, Slot());
        }
        bare.play.frames[0].set(playerBase(1) + player_slot::code, Slot::number(c.code));
        bare.play.currentFrame = 4;
        bare.player(1).carriedBall = c.carrying;
        bare.putBall(3, bare.player(1).x + c.dx, bare.player(1).y - c.dx);
        // Set after putBall, so the ball lies right under him and only its visibility can rule it
        // out.
        bare.ball(3).visible = c.onRink;
        std::vector<Frame> before = bare.play.frames;

        pickUpLooseBall(bare.play, bare.player(1), 4);
        EXPECT_EQ(bare.player(1).carriedBall, c.picksUp ? 3 : c.carrying);
        EXPECT_EQ(bare.ball(3).visible, c.onRink && !c.picksUp);
        // The row with ball 4 sets carriedBall alone, which leaves his look plain, so kRedPlain
        // holds there too.
        EXPECT_EQ(bare.player(1).look, c.picksUp ? 65 : kRedPlain) << "the pick-up look of playerstyle 4";
        if (!c.picksUp) {
            EXPECT_EQ(bare.play.frames, before);
            continue;
        }
        for (int n = 1; n <= 8; ++n) {
            bool later = n > 4;
            // Player 6's carry starts in frame 4, where the pick-up happens, so frame 4 keeps it
            // and frames 5 to 8 lose it.
            EXPECT_EQ(bare.carried(n, 6), later ? 0 : n == 4 ? 3 : 0) << n;
            EXPECT_EQ(bare.ballSlot(n, 3, ball_slot::x).isAbsent(), n >= 4) << n;
            EXPECT_EQ(bare.ballSlot(n, 3, ball_slot::owner).num(), later ? 0 : n == 4 ? 6 : 0) << n;
        }
    }
}
