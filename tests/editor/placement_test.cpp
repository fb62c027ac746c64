// Setting up the rink in place mode through the driver: balls put on and taken off the rink,
// balls and pylons dragged, teams nudged.
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/placement.h"
#include "model/entities.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::kQuietStart;
using testing_support::Sim;
using testing_support::SimOptions;

namespace {

// Ball 1 lies at (512, 384); red player 5 stands at (471, 491).
struct Placement : ::testing::Test {
    // Each test gets a simulation of its own, so balls placed in one do not count in the next.
    Sim sim{SimOptions{}, kQuietStart};
    void SetUp() override { sim.enterEditor(); }
    // The numbers of the visible balls in dump order. A carried ball is hidden and so is missing
    // here, though balltotal() still counts it. The dump is held in a local so that the array
    // outlives the loop.
    std::vector<int> ballsOnTheRink() {
        std::vector<int> out;
        auto d = sim.dump();
        for (auto& b : d["balls"])
            if (b["visible"].get<bool>()) out.push_back(b["index"]);
        return out;
    }
    int balltotal() { return sim.state()["balltotal"]; }
};

}  // namespace

// Ball 2 ends up hidden but carried, so the next rink tap must pass over it and take ball 4. Going
// by visibility alone would hand out number 2 twice.
TEST_F(Placement, ARinkTapPlacesTheLowestBallNobodyHasOrCarries) {
    sim.run("tap 600 200\ntap 700 200");  // balls 2 and 3
    ASSERT_EQ(ballsOnTheRink(), (std::vector<int>{1, 2, 3}));
    sim.run("tap 600 200");  // ball 2 off the rink again...
    EXPECT_EQ(ballsOnTheRink(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(sim.ball(2)["gestures"].get<bool>());
    sim.run("tap 471 491");  // ...and into player 5's hands
    ASSERT_EQ(sim.player(5)["hasball"], 2);
    ASSERT_EQ(balltotal(), 3);
    // A raised menu flag does not stop this tap: the ball is placed and the flag is lowered again.
    sim.ctx().modal.menuPressed = true;
    sim.run("tap 800 250");
    EXPECT_EQ(ballsOnTheRink(), (std::vector<int>{1, 3, 4}));
    auto b4 = sim.ball(4);
    EXPECT_EQ(b4["x"], 800);
    EXPECT_EQ(b4["y"], 250);
    EXPECT_TRUE(b4["gestures"].get<bool>());
    EXPECT_EQ(balltotal(), 4);
    EXPECT_FALSE(sim.state()["menupressed"].get<bool>());
}

TEST_F(Placement, TenBallsInPlayAtMost) {
    // Ball 1 is there from the start, so nine taps bring the total to ten.
    for (int i = 1; i <= 9; ++i) sim.run("tap " + std::to_string(100 * i) + " 580");
    EXPECT_EQ(ballsOnTheRink().size(), 10u);
    EXPECT_EQ(balltotal(), 10);
    auto before = sim.dump()["balls"];
    sim.run("tap 300 200");
    // Compares the whole ball list, so an eleventh tap that merely moved or re-enabled a ball
    // would show up too.
    EXPECT_EQ(sim.dump()["balls"], before);
    EXPECT_EQ(balltotal(), 10);
}

TEST_F(Placement, ATappedBallComesBackAsTheLowestFreeNumber) {
    sim.run("tap 512 384");
    EXPECT_TRUE(ballsOnTheRink().empty());
    EXPECT_EQ(balltotal(), 0);
    sim.run("tap 300 200");
    EXPECT_EQ(ballsOnTheRink(), (std::vector<int>{1}));
    EXPECT_EQ(sim.ball(1)["x"], 300);
}

// The border is tested from both sides: y = 39 does nothing and y = 40 counts, for placing a ball
// in place mode and for sending one off in record mode.
TEST(PlacementBand, TapsAboveYFortyAreIgnoredInBothModes) {
    // On a 960 x 683 screen the rink reaches up into the header strip.
    Sim sim(SimOptions::pixels(640, 960), kQuietStart);
    sim.enterEditor();
    sim.run("tap 300 39");
    EXPECT_EQ(sim.state()["balltotal"], 1);
    sim.run("tap 300 40");
    EXPECT_EQ(sim.state()["balltotal"], 2);
    EXPECT_EQ(sim.ball(2)["y"], 40);

    auto* p1 = &sim.ctx().play.players[0];
    std::string carrier = std::to_string(p1->x) + " " + std::to_string(p1->y);
    sim.run("tap " + carrier + "\ntap 480 25\nwait 150");  // a ball for player 1, then Start
    // The taps that follow mean something else in place mode, so the test stops here if Start did
    // not take effect.
    ASSERT_FALSE(sim.state()["placeflag"].get<bool>());
    // The first tap goes to the carrier; the second would send his ball off if it were not above
    // the border.
    sim.run("tap " + carrier + "\ntap 300 39");
    EXPECT_FALSE(sim.state()["ballinmotion"].get<bool>());
    EXPECT_GT(sim.player(1)["hasball"].get<int>(), 0);
    sim.run("tap 300 40");
    EXPECT_TRUE(sim.state()["ballinmotion"].get<bool>());
}

// The tap on the pylon works like one on the bare rink at that point: ball 1 is already out, so
// ball 2 lands on the pylon's own coordinates.
TEST_F(Placement, ATapOnAPylonPlacesABallUnderIt) {
    model::Pylon& pylon = sim.ctx().play.pylons[0];
    pylon.visible = true;
    sim.run("tap " + std::to_string(pylon.x) + " " + std::to_string(pylon.y));
    EXPECT_EQ(ballsOnTheRink(), (std::vector<int>{1, 2}));
    EXPECT_EQ(sim.ball(2)["x"], pylon.x);
    EXPECT_EQ(sim.ball(2)["y"], pylon.y);
}

TEST_F(Placement, PylonsAreDraggedInPlaceModeOnly) {
    model::Pylon& pylon = sim.ctx().play.pylons[0];  // at (125, 256)
    pylon.visible = true;
    // The grip is kept: the finger starts 5 right of and 6 above the pylon at (125, 256), so
    // ending at (230, 350) leaves the pylon at (225, 356).
    sim.run("drag 130 250 230 350 10");
    EXPECT_EQ(pylon.x, 225);
    EXPECT_EQ(pylon.y, 356);
    EXPECT_EQ(sim.state()["playerwithfocus"], nullptr);
    sim.run("tap 512 25\nwait 150\ndrag 225 356 325 356 10");
    EXPECT_EQ(pylon.x, 225) << "record mode: the touch is taken and nothing moves";
}

TEST_F(Placement, ABallIsDraggedByWhereTheFingerHoldsIt) {
    // The finger lands 8 right of and 6 below the ball's centre, and that offset holds to the end:
    // 620 - 8 = 612 and 290 - 6 = 284.
    sim.run("drag 520 390 620 290 10");
    auto b = sim.ball(1);
    EXPECT_EQ(b["x"], 612);
    EXPECT_EQ(b["y"], 284);
    EXPECT_EQ(sim.state()["playerwithfocus"], nullptr);
    EXPECT_EQ(sim.state()["lastplayertouchedwithball"], 0);
}

TEST_F(Placement, AFingerSlidingOntoABallTakesItWithoutAJump) {
    // The touch begins beside the ball and reaches it at x = 525. The offset of 13 is fixed at
    // that moment, so the later move to 400 puts the ball at 387.
    sim.run("down 620 384\nmove 580 384\nmove 525 384");
    EXPECT_EQ(sim.ball(1)["x"], 512) << "first touched: stays where it is";
    sim.run("move 480 400\nmove 400 420");
    auto b = sim.ball(1);
    EXPECT_EQ(b["x"], 387);
    EXPECT_EQ(b["y"], 420);
    sim.run("up 400 420");
}

TEST_F(Placement, BallsRestInRecordModeAndWhileDrawing) {
    sim.run("bar 16\ndrag 512 384 612 384 10");
    EXPECT_EQ(sim.ball(1)["x"], 512) << "drawing: the stroke goes over the ball";
    // The second press on slot 16 ends drawing, so what follows tests record mode by itself. There
    // neither a drag moves the ball nor a tap removes it.
    sim.run("bar 16\ntap 512 25\nwait 150\ndrag 512 384 512 484 10\ntap 512 384");
    auto b = sim.ball(1);
    EXPECT_EQ(b["x"], 512);
    EXPECT_TRUE(b["visible"].get<bool>());
    EXPECT_FALSE(b["gestures"].get<bool>());
}

// The cases share one simulation and their shifts add up, which is why each compares the team
// before and after its own tap. Hidden slots have to move along with the visible ones.
TEST_F(Placement, NudgesMoveAllElevenSlotsOfOneTeam) {
    using editor::Nudge;
    struct Case {
        bool red;
        Nudge direction;
        int slot;  // a hidden slot of the team the arrow moves, at (0, 0)
        double dx, dy;
    } cases[] = {{true, Nudge::Up, 7, 0, -5},     {true, Nudge::Down, 8, 0, 5},   {true, Nudge::Left, 9, -5, 0},
                 {true, Nudge::Right, 11, 5, 0},  {false, Nudge::Up, 18, 0, -5},  {false, Nudge::Down, 19, 0, 5},
                 {false, Nudge::Left, 20, -5, 0}, {false, Nudge::Right, 22, 5, 0}};
    for (const auto& c : cases) {
        const auto& arrows = sim.ctx().editor.arrows;
        // The arrows are picked by the value of Nudge, so both arrays must follow the enumerators'
        // order.
        const auto* arrow = (c.red ? arrows.redNudges : arrows.blueNudges)[size_t(c.direction)];
        SCOPED_TRACE(arrow->name);
        auto before = sim.dump()["team"];
        sim.run("tap " + std::to_string(arrow->x) + " " + std::to_string(arrow->y));
        auto after = sim.dump()["team"];
        for (int k = 1; k <= 22; ++k) {
            // Slots 1 to 11 are red and 12 to 22 blue. For a blue arrow, slot 18 gives false ==
            // false and must move, while slot 7 gives true == false and must stay put.
            bool moves = (k <= 11) == c.red;
            double dx = moves ? c.dx : 0, dy = moves ? c.dy : 0;
            EXPECT_EQ(after[k - 1]["x"].get<double>(), before[k - 1]["x"].get<double>() + dx) << k;
            EXPECT_EQ(after[k - 1]["y"].get<double>(), before[k - 1]["y"].get<double>() + dy) << k;
        }
        EXPECT_FALSE(after[c.slot - 1]["visible"].get<bool>());
    }
    // Slot 7 went through the four red nudges, whose shifts cancel out.
    auto p7 = sim.player(7);
    EXPECT_EQ(p7["x"], 0);
    EXPECT_EQ(p7["y"], 0) << "up then down again";
}
