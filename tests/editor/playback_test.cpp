// Playback and the transport slots through the driver, with real touches on the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/editor.h"
#include "gui/icon_bar.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::kQuietStart;
using testing_support::Sim;
using testing_support::SimOptions;

namespace {

// A play of 10 frames: red player 1 skates right 5 px a frame from (467, 260), so the
// frame on the rink reads off his x.
struct Playback : ::testing::Test {
    Sim sim{SimOptions{}, kQuietStart};
    // Tapping Start and dragging over 45 px in nine steps of 5 records nine frames after the
    // first. The counts are asserted because the tests below rely on exactly ten frames with the
    // last one showing.
    void SetUp() override {
        sim.enterEditor();
        sim.run("tap 512 25\nwait 150\ndrag 467 260 512 260 9\nwait 300");
        ASSERT_EQ(frames(), 10);
        ASSERT_EQ(tick(), 10);
    }
    int frames() { return int(sim.dump()["players"].size()); }
    int tick() { return sim.state()["tick"]; }
    // Turns x back into a frame number: 467 gives 1 and 512 gives 45 / 5 + 1 = 10. It holds only
    // while player 1 is on the recorded straight line.
    int shown() { return int((sim.ctx().play.players[0].x - 467) / 5) + 1; }
    bool playing() { return sim.state()["timer1"]; }
    // The slot's point as text for the down, move and up commands, which take coordinates where
    // bar and hold take a slot number.
    std::string slot(int n) {
        const gui::IconBar& bar = *sim.ctx().editor.commandBar;
        auto p = bar.slotPoint(n);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    // The frame on the rink after each of `n` display frames.
    std::vector<int> watch(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            sim.run("frames 1");
            out.push_back(shown());
        }
        return out;
    }
};

// Drops repeats of the value just before, not of earlier ones, so a run from 10 through 2 and back
// to 10 keeps both tens.
std::vector<int> distinct(const std::vector<int>& v) {
    std::vector<int> out;
    for (int x : v)
        if (out.empty() || out.back() != x) out.push_back(x);
    return out;
}

}  // namespace

TEST_F(Playback, PlayAtTheEndShowsFramesTwoToTenOnePerDelay) {
    // A delay of 1 ms is shorter than a display frame, so there the display sets the pace; 40 and
    // 50 ms are longer than one.
    for (int delay : {1, 40, 50}) {
        SCOPED_TRACE(testing::Message() << "playbackdelay " << delay);
        sim.ctx().settings.playbackDelayMs = delay;
        sim.run("bar 7");
        double t0 = sim.driver->runtime().now();
        ASSERT_TRUE(playing());
        std::vector<int> seen{shown()};
        // Indexed by frame number, hence eleven entries. The -1 stays if a frame is never seen,
        // and then fails the check against its due time.
        std::vector<double> firstShown(11, -1);
        // The limit of 60 display frames ends the loop even if playback fails to stop.
        for (int i = 0; i < 60 && playing(); ++i) {
            sim.run("frames 1");
            int f = shown();
            if (seen.back() != f) firstShown[f] = sim.driver->runtime().now();
            seen.push_back(f);
        }
        EXPECT_EQ(distinct(seen), (std::vector<int>{10, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // Frame f is due (f - 1) delays after Play, and shows on the first display frame
        // from then on; a timer fires at most once a display frame.
        for (int f = 2; f <= 10; ++f) {
            // With a delay of 40, frame 4 is due 120 ms after Play. The seventh display frame
            // comes at about 117 ms, too early, so it shows on the eighth, at about 133 ms.
            double due = t0 + std::max(double(delay), engine::kFrameMs) * (f - 1);
            EXPECT_GE(firstShown[f], due - 1e-6) << f;
            EXPECT_LT(firstShown[f], due + engine::kFrameMs - 1e-6) << f;
        }
        EXPECT_FALSE(playing());
        EXPECT_EQ(tick(), 10);
    }
}

TEST_F(Playback, PlayRightAfterRewindShowsFrameTwoNext) {
    sim.run("bar 5");
    EXPECT_EQ(shown(), 1);
    // After Rewind the tick is already 2 while frame 1 shows: it names the frame that comes next.
    EXPECT_EQ(tick(), 2);
    sim.run("bar 7");
    // The list has no leading 1, so frame 2 is on the rink by the first display frame after Play.
    std::vector<int> seen = distinct(watch(20));
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// After Rewind, a load or an automatic rewind frame 1 shows, and a step forward shows frame 2.
TEST_F(Playback, AStepForwardAfterRewindShowsFrameTwo) {
    // The step shows the frame the tick already names and leaves the tick at 2; moving the tick on
    // first would skip frame 2.
    sim.run("bar 5\nbar 9");
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(tick(), 2);
    sim.ctx().settings.autoRewind = true;
    const model::Player& p = sim.ctx().play.players[0];
    sim.run("drag " + std::to_string(p.x) + " 260 " + std::to_string(p.x + 8) + " 300 3\nwait 300");
    // This drag also moves the player down and off the 5 px rhythm, so shown() no longer applies
    // and the play's own frame number is read.
    ASSERT_EQ(sim.ctx().play.shownFrame, 1) << "rewound when the player was let go";
    sim.run("bar 9");
    EXPECT_EQ(sim.ctx().play.shownFrame, 2);
}

// A press steps one frame at once, however short; held past 0.4 s (24 display frames) the
// step repeats on every display frame.
TEST_F(Playback, APressStepsOneFrameAndAHoldRepeatsAfterThePause) {
    sim.run("bar 5");
    // Each round rewinds first, so the result is one step from frame 1 whether the hold lasts no
    // display frame or the full 24.
    for (int held : {0, 1, 6, 24}) {
        SCOPED_TRACE(held);
        sim.run("bar 5\nhold 9 " + std::to_string(held));
        EXPECT_EQ(shown(), 2);
    }
    // Starts from frame 2, left by the last round: the press shows 3 and the 25th display frame
    // shows 4.
    sim.run("hold 9 25");
    EXPECT_EQ(shown(), 4) << "one at the press, one on the 25th display frame";
    sim.run("down " + slot(9));
    EXPECT_EQ(shown(), 5) << "at the press, before any display frame";
    EXPECT_EQ(distinct(watch(24)), (std::vector<int>{5}));
    EXPECT_EQ(watch(3), (std::vector<int>{6, 7, 8}));
    sim.run("up " + slot(9));
    sim.run("frames 30");
    EXPECT_EQ(shown(), 8);
}

TEST_F(Playback, StopThenPlayGoesOnFromTheFrameOnTheRink) {
    sim.ctx().settings.playbackDelayMs = 40;
    sim.run("bar 7\nwait 150\nbar 8");
    int stoppedAt = shown();
    ASSERT_GT(stoppedAt, 2);
    ASSERT_LT(stoppedAt, 10);
    // Stop leaves the tick on the frame that shows, unlike Rewind, where it is one ahead.
    EXPECT_EQ(tick(), stoppedAt);
    EXPECT_FALSE(playing());
    sim.run("wait 500");
    EXPECT_EQ(shown(), stoppedAt);
    sim.run("bar 7");
    std::vector<int> seen = distinct(watch(40));
    // Play holds the stopped frame for a while before moving on; jumping to the next one at once
    // would make it the front of the list.
    EXPECT_EQ(seen.front(), stoppedAt);
    EXPECT_EQ(seen[1], stoppedAt + 1);
    EXPECT_EQ(seen.back(), 10);
}

TEST_F(Playback, HeldStepBackWalksToFrameOneAndStaysThere) {
    sim.run("bar 5\nbar 9\nbar 9\nbar 9\nbar 9");
    ASSERT_EQ(shown(), 5);
    ASSERT_EQ(tick(), 5);
    sim.run("down " + slot(6));
    EXPECT_EQ(shown(), 4);
    sim.run("frames 24");
    EXPECT_EQ(shown(), 4);
    std::vector<int> shownEach, tickEach;
    for (int i = 0; i < 5; ++i) {
        sim.run("frames 1");
        shownEach.push_back(shown());
        tickEach.push_back(tick());
    }
    sim.run("up " + slot(6));
    EXPECT_EQ(shownEach, (std::vector<int>{3, 2, 1, 1, 1}));
    // The tick stops at 2 while the rink goes on to frame 1, the same state as after Rewind. That
    // is why the press on step forward below shows frame 2.
    EXPECT_EQ(tickEach, (std::vector<int>{3, 2, 2, 2, 2}));
    sim.run("hold 9 1");
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(tick(), 2);
}

// The press shows frame 2 and display frames 25 to 40 would add 16 steps, up to 18, so the hold
// runs well into the end of the play.
TEST_F(Playback, HeldStepForwardStopsAtTheLastFrame) {
    sim.run("bar 5\nhold 9 40");
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(tick(), 10);
}

TEST_F(Playback, HeldStepsStopPlayback) {
    for (int slotNo : {6, 9, 10}) {
        SCOPED_TRACE(slotNo);
        sim.ctx().settings.playbackDelayMs = 40;
        // Rewinding first gives playback most of the play to run, so it is still going after 60 ms
        // and the stop must come from the hold.
        sim.run("bar 5\nbar 7\nwait 60");
        ASSERT_TRUE(playing());
        sim.run("hold " + std::to_string(slotNo) + " 1");
        EXPECT_FALSE(playing());
    }
}

TEST_F(Playback, HeldDeleteTrimsToTwoFramesShowingEachNewLastOne) {
    // Without lines at this point the check for an empty list at the end would prove nothing.
    ASSERT_FALSE(sim.dump()["lines"].empty()) << "player 1's path, drawn as he was let go";
    sim.run("down " + slot(10));
    EXPECT_EQ(frames(), 9) << "at the press";
    sim.run("frames 24");
    EXPECT_EQ(frames(), 9);
    std::vector<int> framesEach, shownEach;
    for (int i = 0; i < 9; ++i) {
        sim.run("frames 1");
        framesEach.push_back(frames());
        shownEach.push_back(shown());
    }
    sim.run("up " + slot(10));
    // The press took frame 10, and after the pause each display frame takes one more until two are
    // left; further repeats change nothing.
    EXPECT_EQ(framesEach, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 2, 2}));
    EXPECT_EQ(shownEach, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 2, 2}));
    EXPECT_EQ(tick(), 2);
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(sim.dump()["lines"].empty()) << "the paths redrawn for two frames: too few to show";
}

// The touch belongs to the slot where it went down: released over Play, it still rewinds and
// playback does not start.
TEST_F(Playback, ATouchBeganOnRewindRunsRewindWhereverItEnds) {
    sim.run("down " + slot(5) + "\nframes 1\nmove " + slot(7) + "\nup " + slot(7));
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(tick(), 2);
    EXPECT_FALSE(playing());
}

namespace {

// Red player 4 stands at (467, 383).
struct LongPress : ::testing::Test {
    Sim sim{SimOptions{}, kQuietStart};
    std::vector<int> pressed;
    // The hook receives the number of the player held and collects it, so a test can tell both
    // whether the press fired and for whom.
    void SetUp() override {
        sim.enterEditor();
        sim.ctx().hooks.longPress = [this](int k) { pressed.push_back(k); };
    }
    int touchtimer() { return sim.state()["touchtimer"]; }
};

}  // namespace

// The press opens the window in record mode with style 2 and in place mode with style 1, but not
// in place mode with style 2.
TEST_F(LongPress, FiresOnTheFifty_firstFrameHeldStill) {
    struct Case {
        const char* label;
        bool recordMode;
        int playerStyle;
        bool opens;
    } cases[] = {
        {"record mode", true, 2, true},
        {"place mode, playerstyle 1", false, 1, true},
        {"place mode, playerstyle 2", false, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new simulation for each case, so a window opened by one does not stop the timer in the
        // next.
        Sim fresh(SimOptions{}, kQuietStart);
        fresh.enterEditor();
        std::vector<int> got;
        fresh.ctx().hooks.longPress = [&got](int k) { got.push_back(k); };
        fresh.ctx().settings.playerStyle = c.playerStyle;
        if (c.recordMode) fresh.run("tap 512 25\nwait 150");
        fresh.run("down 467 383\nframes 50");
        EXPECT_TRUE(got.empty());
        EXPECT_FALSE(fresh.state()["windowopen"].get<bool>());
        fresh.run("frames 1");
        EXPECT_EQ(got, c.opens ? std::vector<int>{4} : std::vector<int>{});
        EXPECT_EQ(fresh.state()["windowopen"].get<bool>(), c.opens);
        fresh.run("frames 20");
        EXPECT_EQ(got.size(), c.opens ? 1u : 0u) << "raised once";
        // The count halts at 51 once the window opens; where nothing opens it runs on through the
        // 20 further frames to 71.
        EXPECT_EQ(fresh.state()["touchtimer"].get<int>(), c.opens ? 51 : 71) << "stands still while the window is open";
        fresh.run("up 467 383");
    }
}

TEST_F(LongPress, DoesNotCountWhileAWindowIsOpen) {
    sim.run("tap 512 25\nwait 150");
    sim.ctx().modal.windowOpen = true;
    // 80 frames are well past the 51 that would fire the press, and the timer has not even
    // started.
    sim.run("down 467 383\nframes 80");
    EXPECT_EQ(touchtimer(), 0);
    EXPECT_TRUE(pressed.empty());
    sim.run("up 467 383");
}

// 10 frames before the moves and 60 after make 70, so an uncancelled count would have passed 51.
TEST_F(LongPress, AMoveInBothAxesCancelsIt) {
    // The second move cancels: each move measures where the player stood before it.
    sim.run("tap 512 25\nwait 150\ndown 467 383\nframes 10\nmove 470 386\nmove 473 389\nframes 60");
    EXPECT_TRUE(pressed.empty());
    sim.run("up 473 389");
}
