// Ball flights on a bare play: the plan of steps, what beginning a pass or a shot takes out of
// the later frames, what each step records, and how it lands.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/ball_flight.h"
#include "support/bare_play.h"

using namespace model;
using model_testing::BarePlay;

TEST(FlightPlan, StepsAreTheWholeFivePixelPartsOfTheDistance) {
    // Steps are the distance divided by 5, rounded down: 203 gives 40 and the last 3 px are left
    // over. The unit is 5 px along the direction, so (60, 80), 100 long, gives (3, 4). A distance
    // of 4.9 has no whole step but still a direction; a distance of 0 has neither, and its unit
    // must be 0 rather than the result of a division by zero.
    struct Case {
        double x1, y1, x2, y2;
        int steps;
        double unitX, unitY;
    } cases[] = {
        {0, 0, 100, 0, 20, 5, 0},   {0, 0, 102, 0, 20, 5, 0},  {300, 300, 500, 300, 40, 5, 0},
        {0, 0, 203, 0, 40, 5, 0},   {0, 0, 60, 80, 20, 3, 4},  {10, 10, 10, 5, 1, 0, -5},
        {50, 50, 45, 50, 1, -5, 0}, {0, 0, 4.9, 0, 0, 5, 0},   {7, 7, 7, 7, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ") to (" << c.x2 << "," << c.y2 << ")");
        FlightPlan plan = planFlight(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(plan.steps, c.steps);
        EXPECT_NEAR(plan.unitX, c.unitX, 1e-12);
        EXPECT_NEAR(plan.unitY, c.unitY, 1e-12);
        EXPECT_NEAR(plan.vectorsize, std::hypot(c.x2 - c.x1, c.y2 - c.y1), 1e-12);
    }
}

namespace {

// Player 1 at (130, 300) carries ball 1; players 2 and 3 stand at (160, 300) and (190, 300).
struct FlightCase {
    const char* name;
    bool pass;
    double targetX;   // on the row of players
    int frames;       // the play's frames before the flight (player 22 skating)
    int current;      // the current frame when it begins
    int receiver;     // the player the pass is for when it lands
    // One fewer than the planned steps, as the last one lands: 60 px are 12 steps, 11 of them
    // answered Flying. A flight of less than one whole step has 0 here and lands at once.
    int flyingSteps;  // steps answered Flying
    FlightStep last;  // the answer of the step after them
    int framesAfter, currentAfter;
    int carrierAfter;  // who carries ball 1 from the current frame on, 0 = it lies on the rink
    bool twoCarries = false;  // the later frames still give ball 1 to player 2 as well
};

// Flights start and end on this row, so only x changes, by 5 a step.
constexpr double kRowY = 300;

// Player 1 carries ball 1 through a recording of `frames` frames; `current` is current.
void recordCarrying(BarePlay& bare, int frames, int current) {
    // The ball has to be given before recording, so that the recorded frames show player 1
    // carrying it.
    bare.give(1, 1);
    bare.record(frames);
    bare.play.currentFrame = current;
}

}  // namespace

TEST(BallFlight, StepsRecordTheBallAndLandIt) {
    // The current frame moves on by one for each step, and frames are appended only past the end.
    // A pass of 60 px from frame 5 of 5 ends at 5 + 12 = 17. A shot of 50 px from frame 2 of 20
    // ends at 12 and the play keeps 20 frames, while one of 100 px from frame 2 of 10 needs 22. A
    // shot to x 180 lies there although player 3 stands only 10 px away.
    const FlightCase cases[] = {
        {"a pass at the end appends a frame a step and is caught", true, 190, 5, 5, 3, 11, FlightStep::Caught, 17, 17, 3},
        {"a pass ending 30 px from its receiver lies there", true, 190, 5, 5, 2, 11, FlightStep::Lies, 17, 17, 0},
        {"a pass for no player lies where it stops", true, 190, 5, 5, 0, 11, FlightStep::Lies, 17, 17, 0},
        {"a shot while re-recording writes into the play", false, 180, 20, 2, 3, 9, FlightStep::Lies, 20, 12, 0},
        {"a shot running past the end appends the rest", false, 230, 10, 2, 3, 19, FlightStep::Lies, 22, 22, 0},
        {"a pass of 3 px is one step", true, 133, 5, 5, 3, 0, FlightStep::Lies, 6, 6, 0},
        {"a shot onto the spot is one step", false, 130, 20, 2, 3, 0, FlightStep::Lies, 20, 3, 0},
        {"a pass caught over frames where player 2 still has the ball", true, 190, 20, 2, 3, 11, FlightStep::Caught, 20, 14, 3, true},
        {"a shot over frames where player 2 still has the ball", false, 180, 20, 2, 3, 9, FlightStep::Lies, 20, 12, 0, true},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        BarePlay bare;
        recordCarrying(bare, c.frames, c.current);
        // Writes ball 1 into player 2's slot of the later frames, so two players carry it there.
        // Frames are numbered from 1, the vector from 0.
        if (c.twoCarries)
            for (int n = c.current + 1; n <= c.frames; ++n) bare.play.frames[n - 1].set(playerBase(2) + player_slot::ball, Slot::number(1));
        // The pass is begun for player 3 in all the cases. Who may catch it depends on the
        // receiver given to each step, which the case can change.
        std::optional<BallFlight> flight =
            c.pass ? beginPass(bare.play, 1, 3, 130, kRowY, c.targetX, kRowY) : beginShot(bare.play, 1, 1, 130, kRowY, c.targetX, kRowY);
        ASSERT_TRUE(flight);
        // True when the very first step is the landing.
        EXPECT_EQ(flight->atOnce, c.flyingSteps == 0);
        EXPECT_EQ(bare.player(1).carriedBall, c.pass ? 0 : 1) << "a pass takes the ball from the passer, a shot leaves it to the caller";
        // Beginning a flight takes the ball out of the frames after the current one, both player
        // 1's carrying and the ball's own position. At the end of a play there are no such frames
        // and the loop checks nothing.
        for (int n = c.current + 1; n <= c.frames; ++n) {
            EXPECT_EQ(bare.carried(n, 1), 0) << n;
            EXPECT_TRUE(bare.ballSlot(n, 1, ball_slot::x).isAbsent()) << n;
        }
        // The first step records x 135, the second 140, and so on. Each also moves the current
        // frame on by one, which the landing relies on.
        for (int i = 0; i < c.flyingSteps; ++i) {
            ASSERT_EQ(flight->step(bare.play, 1, c.receiver), FlightStep::Flying) << "step " << i + 1;
            EXPECT_EQ(bare.play.currentFrame, c.current + i + 1);
            EXPECT_DOUBLE_EQ(bare.ballSlot(bare.play.currentFrame, 1, ball_slot::x).num(), 130 + 5 * (i + 1));
            // In flight the ball's owner is the player who passed or shot it; once it lies on the
            // rink the owner becomes 0.
            EXPECT_EQ(bare.ballSlot(bare.play.currentFrame, 1, ball_slot::owner), Slot::number(1));
            // This includes player 2 in the cases with two carries: each step has to clear that
            // from the frame it writes.
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(bare.carried(bare.play.currentFrame, k), 0) << "nobody carries a flying ball";
        }
        EXPECT_EQ(flight->step(bare.play, 1, c.receiver), c.last);
        EXPECT_EQ(bare.frames(), c.framesAfter);
        EXPECT_EQ(bare.play.currentFrame, c.currentAfter);
        // The landing fills every frame from the current one to the end of the play. For the shot
        // landing at frame 12 of 20 that means frames 12 to 20; otherwise the old recording would
        // show again.
        for (int n = c.currentAfter; n <= c.framesAfter; ++n) {
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(bare.carried(n, k), k == c.carrierAfter ? 1 : 0) << "frame " << n << ", player " << k;
            // A frame holds either a carrier or a position for the ball, not both.
            EXPECT_EQ(bare.ballSlot(n, 1, ball_slot::x).isAbsent(), c.carrierAfter > 0) << n;
            if (c.carrierAfter == 0) {
                // The ball lies exactly on the target, not on the last multiple of 5: the 3 px
                // pass ends at 133.
                EXPECT_DOUBLE_EQ(bare.ballSlot(n, 1, ball_slot::x).num(), c.targetX) << n;
                EXPECT_EQ(bare.ballSlot(n, 1, ball_slot::owner), Slot::number(0)) << n;
            }
        }
        if (c.carrierAfter > 0) {
            EXPECT_EQ(bare.player(c.carrierAfter).carriedBall, 1);
        }
        EXPECT_EQ(bare.ball(1).visible, c.carrierAfter == 0) << "the frame shown is the landing";
    }
}

TEST(BallFlight, APassWhoseBallLeftTheRinkIsDroppedRecordingNothing) {
    // The first step moves the current frame on by one, and so does the dropped one if the play
    // has a further frame: 2 becomes 3 and then 4. At the end, 5 becomes 6 with an appended frame
    // and stays there, because a dropped step appends none.
    struct Case {
        const char* name;
        int frames, current;
        int currentAfter;
    } cases[] = {{"at the end", 5, 5, 6}, {"re-recording", 20, 2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarePlay bare;
        recordCarrying(bare, c.frames, c.current);
        std::optional<BallFlight> flight = beginPass(bare.play, 1, 3, 130, kRowY, 190, kRowY);
        ASSERT_TRUE(flight);
        ASSERT_EQ(flight->step(bare.play, 1, 3), FlightStep::Flying);
        // Copied after the flying step, so the comparison covers the dropped step alone.
        std::vector<Frame> before = bare.play.frames;
        bare.ball(1).visible = false;  // a frame without it was shown
        EXPECT_EQ(flight->step(bare.play, 1, 3), FlightStep::Dropped);
        EXPECT_EQ(bare.play.frames, before);
        EXPECT_EQ(bare.play.currentFrame, c.currentAfter);
        EXPECT_LE(bare.play.currentFrame, bare.frames());
    }
}

TEST(BallFlight, OnlyAPlayerWithABallOfThePlayPassesAndOnlyABallOfThePlayIsShot) {
    // A pass needs a passer, a receiver and a carried ball that exist in the play. A shot needs
    // only a valid ball: player 0 may shoot.
    struct Case {
        const char* name;
        bool pass;
        int player, receiver, ball;  // for a pass, `ball` is what the passer carries
        bool flies;
    } cases[] = {
        {"a pass", true, 1, 3, 1, true},
        {"no passer", true, 0, 3, 1, false},
        {"a passer past the players", true, kPlayers + 1, 3, 1, false},
        {"no receiver", true, 1, 0, 1, false},
        {"a passer without a ball", true, 1, 3, 0, false},
        {"a passer with no ball of the play", true, 1, 3, kBalls + 1, false},
        {"a shot", false, 1, 0, 1, true},
        {"a shot by nobody", false, 0, 0, 1, true},
        {"a shot of no ball", false, 1, 0, 0, false},
        {"a shot of no ball of the play", false, 1, 0, kBalls + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarePlay bare;
        bare.record(5);
        bare.play.currentFrame = 2;
        // Players outside the range are skipped, as there is no such player to set. For a shot the
        // player carries nothing, so the ball passed in is all that counts.
        if (c.player >= 1 && c.player <= kPlayers) bare.player(c.player).carriedBall = c.pass ? c.ball : 0;
        std::vector<Frame> before = bare.play.frames;
        std::optional<BallFlight> flight = c.pass ? beginPass(bare.play, c.player, c.receiver, 130, kRowY, 190, kRowY)
                                                  : beginShot(bare.play, c.player, c.ball, 130, kRowY, 190, kRowY);
        EXPECT_EQ(flight.has_value(), c.flies);
        // A refused flight must leave no trace: the later frames keep their content and no ball
        // appears.
        if (!c.flies) {
            EXPECT_EQ(bare.play.frames, before);
            for (int b = 1; b <= kBalls; ++b) EXPECT_FALSE(bare.ball(b).visible) << b;
        }
    }
}

TEST(BallFlight, AStepOfABallThatIsNoBallOfThePlayMovesNothing) {
    BarePlay bare;
    bare.record(5);
    // Built directly, without the checks of beginPass and beginShot, so step itself has to refuse
    // the ball number. The plan has 20 steps ahead, so the refusal is not just the end of a
    // flight.
    BallFlight flight{.ball = kBalls + 1, .plan = planFlight(0, 0, 100, 0)};
    EXPECT_EQ(flight.step(bare.play, 1, 0), FlightStep::NoBall);
    // Neither the current frame nor the number of frames changes, although an ordinary step from
    // the last frame would append one.
    EXPECT_EQ(bare.play.currentFrame, 5);
    EXPECT_EQ(bare.frames(), 5);
}
