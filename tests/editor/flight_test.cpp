#include "editor/editor.h"
#include "editor/flight.h"

#include "model/looks.h"
#include "support/model_fixture.h"

using namespace model;
using namespace editor;
using model_testing::ModelFixture;

namespace {

// Player 1 carries a ball after Start; the play is `n` frames long, player 4 skating in it.
struct FlightTest : ModelFixture {
    int b = 0;  // player 1's ball

    void SetUp() override { build(); }
    void record(int n) {
        showLook(player(1), withBallLook(player(1)));  // Start numbers the carriers by their look
        start();
        b = player(1).carriedBall;
        ASSERT_GT(b, 0);
        appendFrames(n, 4, 5);
        ctx.play.currentFrame = frames();
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(++frameNo * engine::kFrameMs);
    }
    // What a tap on the receiver asks for once player 1 is the passer.
    void passTo(int r) {
        ctx.editor.focusedPlayer = r;
        pass(ctx.editor, 1, r, player(1).x, player(1).y, player(r).x, player(r).y);
    }
    // A flight, or a timer left running after it.
    bool flying() { return ctx.editor.flight.has_value() || rt.timers().runningCount() > 0; }
    double ballX(int n) const { return ballSlot(n, b, ball_slot::x).num(); }
};

}  // namespace

// Closer than one step there is no 5-px step to take: the ball lands at once, in one frame.
struct ShortFlight {
    const char* label;
    bool pass;
    double dx;      // receiver or target from player 1
    bool atTheEnd;  // else re-recording from frame 2
};

struct ShortFlightTest : FlightTest, ::testing::WithParamInterface<ShortFlight> {};

TEST_P(ShortFlightTest, LandsAtOnce) {
    const ShortFlight& c = GetParam();
    player(2).x = player(1).x + c.dx;
    player(2).y = player(1).y;
    record(10);
    if (!c.atTheEnd) rewind();
    int tickBefore = ctx.play.currentFrame;
    double tx = player(1).x + c.dx, ty = player(1).y;
    if (c.pass) {
        passTo(2);
    } else {
        ctx.editor.focusedPlayer = 1;
        shootAtTap(ctx.editor, tx, ty);
    }
    EXPECT_FALSE(flying());
    EXPECT_EQ(frames(), c.atTheEnd ? 11 : 10);
    EXPECT_EQ(ctx.play.currentFrame, tickBefore + 1);
    EXPECT_LE(ctx.play.currentFrame, frames());
    EXPECT_EQ(carried(ctx.play.currentFrame, 1), 0) << "the passer or shooter no longer holds it";
    EXPECT_EQ(player(1).carriedBall, 0);
    if (c.pass) {
        EXPECT_EQ(player(2).carriedBall, b);
        EXPECT_FALSE(ball(b).visible);
        for (int n = ctx.play.currentFrame; n <= frames(); ++n) {
            EXPECT_EQ(carried(n, 2), b) << n;
            EXPECT_TRUE(ballSlot(n, b, ball_slot::x).isAbsent()) << n;
        }
        EXPECT_EQ(ctx.editor.lastBallCarrier, 2);
    } else {
        EXPECT_TRUE(ball(b).visible);
        EXPECT_DOUBLE_EQ(ball(b).x, tx);
        for (int n = ctx.play.currentFrame; n <= frames(); ++n) {
            EXPECT_DOUBLE_EQ(ballX(n), tx) << n;
            EXPECT_EQ(ballSlot(n, b, ball_slot::onRink), Slot::boolean(true)) << n;
        }
    }
    runFrames(3);
    EXPECT_EQ(frames(), c.atTheEnd ? 11 : 10) << "nothing fires afterwards";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortFlightTest,
    ::testing::Values(ShortFlight{"pass3AtTheEnd", true, 3, true}, ShortFlight{"passOnTheSpotAtTheEnd", true, 0, true},
                      ShortFlight{"pass3ReRecording", true, 3, false},
                      ShortFlight{"passOnTheSpotReRecording", true, 0, false},
                      ShortFlight{"shot3AtTheEnd", false, 3, true}, ShortFlight{"shotOnTheSpotAtTheEnd", false, 0, true},
                      ShortFlight{"shot4point9ReRecording", false, 4.9, false},
                      ShortFlight{"shotOnTheSpotReRecording", false, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

// While re-recording the receiver follows his recorded path; the pass is caught only when
// the ball ends less than 6 px from him on both axes.
struct CatchCase {
    const char* label;
    double dx, dy;  // the receiver's recorded place from where the ball ends
    bool caught;
};

struct CatchBoxTest : FlightTest, ::testing::WithParamInterface<CatchCase> {};

TEST_P(CatchBoxTest, IsLessThanSixPixelsOnBothAxes) {
    const CatchCase& c = GetParam();
    player(2).x = player(1).x + 100;
    player(2).y = player(1).y;
    double rx = player(2).x, ry = player(2).y;
    record(40);
    for (int n = 3; n <= frames(); ++n) {
        ctx.play.frames[n - 1].set(playerBase(2) + player_slot::x, Slot::number(rx + c.dx));
        ctx.play.frames[n - 1].set(playerBase(2) + player_slot::y, Slot::number(ry + c.dy));
    }
    rewind();
    passTo(2);
    runFrames(20);
    ASSERT_FALSE(flying());
    ASSERT_EQ(ctx.play.currentFrame, 22);
    EXPECT_EQ(player(2).carriedBall, c.caught ? b : 0);
    EXPECT_EQ(ctx.editor.lastBallCarrier, c.caught ? 2 : 0);
    for (int n = 22; n <= frames(); ++n) {
        EXPECT_EQ(carried(n, 2), c.caught ? b : 0) << n;
        EXPECT_EQ(ballSlot(n, b, ball_slot::x).isAbsent(), c.caught) << n;
        if (!c.caught) {
            EXPECT_DOUBLE_EQ(ballX(n), rx) << n;
        }
    }
    EXPECT_EQ(frames(), 40);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatchBoxTest,
                         ::testing::Values(CatchCase{"x5point9", 5.9, 0, true}, CatchCase{"x6", 6, 0, false},
                                           CatchCase{"yMinus5point9", 0, -5.9, true}, CatchCase{"yMinus6", 0, -6, false},
                                           CatchCase{"diagonal5point9", -5.9, 5.9, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FlightTest, PassClearsTheBallFromTheFramesAfterIt) {
    player(2).x = player(1).x + 50;
    player(2).y = player(1).y;
    record(30);
    rewind();
    passTo(2);
    // Before the first step: the ball is gone from every later frame, and from the passer.
    for (int n = 3; n <= 30; ++n) {
        EXPECT_TRUE(ballSlot(n, b, ball_slot::x).isAbsent()) << n;
        EXPECT_EQ(carried(n, 1), 0) << n;
    }
    EXPECT_TRUE(ball(b).visible);
    EXPECT_EQ(ball(b).x, player(1).x);
    runFrames(10);
    EXPECT_FALSE(flying());
    EXPECT_EQ(frames(), 30) << "re-recording writes into existing frames";
    for (int k = 1; k < 10; ++k) EXPECT_DOUBLE_EQ(ballX(2 + k), player(1).x + 5 * k) << "frame " << 2 + k;
}
