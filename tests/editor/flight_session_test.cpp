// Passes and shots through the driver: real taps on players and on the rink.
#include <gtest/gtest.h>

#include <cmath>

#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::kQuietStart;
using testing_support::Sim;
using testing_support::SimOptions;

namespace {

// std::to_string writes a double with six decimals, so 400 goes into the script as 400.000000.
std::string at(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }

// Red player 1 is put at `from` carrying a ball, red player 2 at `to`; after Start blue
// player 17 skates down from (954, 380) until the play has `frames` frames. Rewind and the
// other commands hold player and rink taps for 200 ms (menupressed): tests wait that out.
struct Rink {
    Sim sim{SimOptions{}, kQuietStart};
    // Balls are numbered from 1; 0 means that no ball is carried.
    int b = 0;  // player 1's ball

    // The order matters: players are placed and the ball is given before Start, and the ball's
    // number is read after it, because Start numbers the carried balls. EXPECT is used since
    // gtest's ASSERT macros return from the function and do not compile in a constructor.
    Rink(double fx, double fy, double tx, double ty, int frames) {
        sim.enterEditor();
        sim.run("drag 467 260 " + at(fx, fy) + " 10");
        sim.run("drag 374 309 " + at(tx, ty) + " 10");
        sim.run("tap " + at(fx, fy));  // a ball for player 1
        sim.run("tap 512 25\nwait 150");
        b = sim.ctx().play.players[0].carriedBall;
        EXPECT_GT(b, 0);
        // Diagonally, so that the long press of a player held still on one axis never fires.
        int steps = frames - 1;
        // Start already leaves one frame and each drag step adds another, hence one step fewer
        // than frames. For 10 frames that is 9 steps, ending at (936, 425); for 1 frame there is
        // no drag.
        if (steps > 0) sim.run("drag 954 380 " + at(954 - 2 * steps, 380 + 5 * steps) + " " + std::to_string(steps));
        EXPECT_EQ(count(), frames);
    }
    int count() { return int(sim.dump()["players"].size()); }
    // Frames and slots count from 1, the JSON arrays from 0.
    nlohmann::json slot(int frame, int n) { return sim.dump()["players"][frame - 1][n - 1]; }
    // The 22 player blocks fill slots 1 to 110. For ball 1 offset 2, its x, is slot 112; for ball
    // 2 it is slot 117.
    nlohmann::json ballSlot(int frame, int offset) { return slot(frame, 110 + 5 * (b - 1) + offset); }
    // The carried ball is the fourth slot of a player's block, so slot 9 for player 2.
    int carried(int frame, int k) { return slot(frame, 5 * (k - 1) + 4); }
    nlohmann::json state() { return sim.state(); }
    void run(const std::string& script) { sim.run(script); }
};

}  // namespace

TEST(Flight, PassAtTheEndAppendsOneFramePerFivePixelStepAndIsCaught) {
    struct Case {
        double distance;
        int steps;
    } cases[] = {{100, 20}, {102, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " px");
        Rink r(400, 300, 400 + c.distance, 300, 10);
        // The first tap makes player 1 the passer, the second names the receiver.
        r.sim.run("tap 400 300\ntap " + at(400 + c.distance, 300));
        EXPECT_TRUE(r.state()["ballinmotion"].get<bool>());
        // Stops one step short, because the last step catches the ball and its position is then no
        // longer there to read. For 102 px, 102 / 5 = 20.4 gives 20 whole steps, and the ball is
        // caught 2 px before the receiver.
        for (int k = 1; k < c.steps; ++k) {
            r.sim.run("frames 1");
            ASSERT_EQ(r.count(), 10 + k);
            EXPECT_EQ(r.state()["tick"], 10 + k);
            auto ball = r.sim.ball(r.b);
            EXPECT_DOUBLE_EQ(ball["x"].get<double>(), 400 + 5 * k) << "step " << k;
            EXPECT_EQ(ball["rotation"], 6 * k) << "3 degrees a step and 3 as the frame is shown";
        }
        r.sim.run("frames 1");
        int last = 10 + c.steps;
        EXPECT_EQ(r.count(), last);
        EXPECT_FALSE(r.state()["ballinmotion"].get<bool>());
        for (int f = 11; f < last; ++f) EXPECT_DOUBLE_EQ(r.ballSlot(f, 2).get<double>(), 400 + 5 * (f - 10)) << f;
        EXPECT_TRUE(r.ballSlot(last, 2).is_null()) << "caught: the ball leaves the rink";
        EXPECT_EQ(r.carried(last, 2), r.b);
        EXPECT_EQ(r.carried(last, 1), 0);
        EXPECT_EQ(r.sim.player(2)["hasball"], r.b);
        EXPECT_EQ(r.sim.player(2)["frame"], 1) << "the with-ball look";
        EXPECT_FALSE(r.sim.ball(r.b)["visible"].get<bool>());
        EXPECT_EQ(r.state()["tick"], last);
        EXPECT_EQ(r.state()["lastplayertouchedwithball"], 2);
        // More frames must add nothing, which shows that the flight's timer has stopped.
        r.sim.run("frames 5");
        EXPECT_EQ(r.count(), last);
    }
}

TEST(Flight, ShotRestsWhereItStopsInEveryLaterFrame) {
    struct Case {
        const char* label;
        double target;
        bool reRecording;
    } cases[] = {
        {"200 px at the end", 500, false},
        {"203 px at the end: 3 px short", 503, false},
        {"200 px over a longer play", 500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A play of 60 frames leaves room for the 40 steps after the rewind, so that case
        // overwrites frames and the length stays 60. The others append 40 frames to 10.
        Rink r(300, 300, 600, 600, c.reRecording ? 60 : 10);
        if (c.reRecording) r.sim.run("bar 5\nwait 250");
        int from = r.sim.state()["tick"].get<int>();
        r.sim.run("tap 300 300\ntap " + at(c.target, 300) + "\nframes 40");
        EXPECT_FALSE(r.state()["ballinmotion"].get<bool>());
        int last = c.reRecording ? from + 40 : 50;
        EXPECT_EQ(r.state()["tick"], last);
        EXPECT_EQ(r.count(), c.reRecording ? 60 : 50);
        // At the end of a play this covers frame 50 alone; when re-recording it runs on to frame
        // 60, where the ball must still lie.
        for (int f = last; f <= r.count(); ++f) {
            EXPECT_DOUBLE_EQ(r.ballSlot(f, 2).get<double>(), 500) << f;
            EXPECT_DOUBLE_EQ(r.ballSlot(f, 3).get<double>(), 300) << f;
            EXPECT_EQ(r.ballSlot(f, 4), true) << f;
            EXPECT_EQ(r.ballSlot(f, 1), 0) << f;
        }
        auto ball = r.sim.ball(r.b);
        EXPECT_TRUE(ball["visible"].get<bool>());
        EXPECT_DOUBLE_EQ(ball["x"].get<double>(), 500);
        EXPECT_EQ(r.sim.player(1)["hasball"], 0);
    }
}

TEST(Flight, ReRecordedPassToAPlayerWhoMovedOnIsMissedAndLiesLoose) {
    Rink r(400, 300, 500, 300, 1);
    r.sim.run("drag 500 300 650 300 30");  // the receiver skates off to the right
    ASSERT_EQ(r.count(), 31);
    // After the rewind the receiver stands at x 500 again, so the tap finds him there. He then
    // follows his recorded path of 5 px a frame and is at 605 in frame 22, when the ball stops at
    // 500.
    r.sim.run("bar 5\nwait 250\ntap 400 300\ntap 500 300\nframes 20");
    EXPECT_FALSE(r.state()["ballinmotion"].get<bool>());
    EXPECT_EQ(r.state()["tick"], 22);
    EXPECT_EQ(r.state()["lastplayertouchedwithball"], 0);
    EXPECT_EQ(r.sim.player(2)["hasball"], 0);
    for (int f = 22; f <= 31; ++f) {
        EXPECT_DOUBLE_EQ(r.ballSlot(f, 2).get<double>(), 500) << f;
        EXPECT_EQ(r.ballSlot(f, 4), true) << f;
        EXPECT_EQ(r.carried(f, 2), 0) << f;
    }
    EXPECT_TRUE(r.sim.ball(r.b)["visible"].get<bool>());
}

TEST(Flight, APassWhoseBallATransportCommandHidIsAbandoned) {
    Rink r(400, 300, 500, 300, 10);
    r.sim.run("tap 400 300\ntap 500 300\nframes 5");
    r.sim.run("bar 5");  // frame 1: the ball is in the passer's hands, not on the rink
    int tick = r.state()["tick"];
    // This one frame is expected to move the tick by one and end the flight. With timer2 off, the
    // 20 frames run further down append nothing.
    r.sim.run("frames 1");
    EXPECT_FALSE(r.state()["ballinmotion"].get<bool>());
    EXPECT_FALSE(r.state()["timer2"].get<bool>());
    EXPECT_EQ(r.state()["tick"], tick + 1);
    EXPECT_FALSE(r.sim.ball(r.b)["visible"].get<bool>());
    int n = r.count();
    r.sim.run("frames 20");
    EXPECT_EQ(r.count(), n);
}

TEST(Flight, RinkTapsInTheHeaderStripOrDuringAFlightDoNothing) {
    Rink r(300, 300, 600, 600, 10);
    // y 30 lies in the header strip. The shooter must keep both ball and focus, since the next
    // rink tap shoots without selecting him again.
    r.sim.run("tap 300 300\ntap 500 30");
    EXPECT_FALSE(r.state()["ballinmotion"].get<bool>());
    EXPECT_EQ(r.sim.player(1)["hasball"], r.b);
    EXPECT_EQ(r.count(), 10);
    // 3 + 37 frames are exactly the 40 steps from x 300 to 500. A second flight begun by the tap
    // at (700, 400) would change the length or the resting place.
    r.sim.run("tap 500 300\nframes 3\ntap 700 400\nframes 37");
    EXPECT_FALSE(r.state()["ballinmotion"].get<bool>());
    EXPECT_EQ(r.count(), 50) << "one shot of 40 steps";
    EXPECT_DOUBLE_EQ(r.sim.ball(r.b)["x"].get<double>(), 500);
}

TEST(Flight, RinkTapWithoutABallOnlyClearsMenupressed) {
    Rink r(300, 300, 600, 600, 10);
    r.sim.run("drag 600 600 620 620 4");  // player 2, who carries nothing, gets the focus
    // Read after the drag, which adds frames of its own.
    int n = r.count();
    // Set directly and not through a command, so that it is the tap, not the 200 ms release, that
    // clears it.
    r.sim.ctx().modal.menuPressed = true;
    r.sim.run("tap 500 300");
    EXPECT_FALSE(r.state()["menupressed"].get<bool>());
    EXPECT_FALSE(r.state()["ballinmotion"].get<bool>());
    EXPECT_EQ(r.count(), n);
}
