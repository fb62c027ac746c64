// Placing and recording through the driver, with touches at the players' positions.
#include <gtest/gtest.h>

#include <set>

#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::Sim;

namespace {

std::string at(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }

// Red player 1 starts at (467, 260), player 3 at (375, 458), player 4 at (467, 383) on a
// 1024 x 768 screen; ball 1 lies at (512, 384).
struct Recording : ::testing::Test {
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    void SetUp() override { sim.enterEditor(); }
    void start() { sim.run("tap 512 25\nwait 150"); }
    size_t frames() { return sim.dump()["players"].size(); }
    // Frame and slot both count from 1 while the dumped arrays count from 0; slot 2 is player 1's
    // x, so slot(1, 2) reads index 1 of the first frame.
    double slot(int frame, int n) { return sim.dump()["players"][frame - 1][n - 1].get<double>(); }
};

}  // namespace

TEST_F(Recording, StartNumbersCarriedBallsApartFromBallsOnTheRink) {
    sim.run("tap 375 458");  // player 3 takes a ball
    EXPECT_EQ(sim.state()["balltotal"], 2);
    start();
    auto d = sim.dump();
    // Start leaves tick at 2 although only frame 1 exists, so the first recorded step fills frame
    // 2.
    EXPECT_EQ(d["state"]["tick"], 2);
    EXPECT_EQ(d["team"][2]["hasball"], 3);
    // A player takes five slots, so player 3's begin at index 10 and his ball number is at 13.
    EXPECT_EQ(d["players"][0][5 * 2 + 3], 3) << "frame 1: player 3 carries ball 3";
    // The 22 players take 22 * 5 = 110 slots, and ball 1's slots follow from index 110.
    EXPECT_EQ(d["players"][0][110 + 3], true) << "frame 1: ball 1 on the rink";
    EXPECT_EQ(d["balls"][0]["visible"], true);
}

TEST_F(Recording, SeveralCarriersGetDistinctNumbersNoRinkBallHas) {
    for (const char* p : {"467 260", "375 458", "467 383", "471 491"}) sim.run(std::string("tap ") + p);
    start();
    auto d = sim.dump();
    std::set<int> numbers;
    int carriers = 0;
    for (auto& p : d["team"])
        if (p["hasball"] > 0) {
            ++carriers;
            numbers.insert(p["hasball"].get<int>());
        }
    EXPECT_EQ(carriers, 4);
    EXPECT_EQ(numbers.size(), 4u);
    // Each number must index one of the ten balls, and that ball must be hidden while a player
    // carries it.
    for (int b : numbers) {
        EXPECT_GE(b, 1);
        EXPECT_LE(b, 10);
        EXPECT_FALSE(d["balls"][b - 1]["visible"].get<bool>()) << "ball " << b << " also lies on the rink";
    }
}

TEST_F(Recording, StepsOfFourPixelsRecordAndSmallerOnesDoNot) {
    start();
    sim.run("drag 467 260 517 260 10");  // 5 px steps: each one records
    EXPECT_EQ(frames(), 11u);
    EXPECT_EQ(sim.state()["tick"], 11);
    sim.run("down 517 260\nmove 520 263");
    EXPECT_EQ(frames(), 11u) << "3 px in x and y is not a step";
    // The distance counts from the last recorded place, 517, not from the last touch at 520: 521
    // is only 1 px in x beyond that touch, yet 4 px from the recorded place.
    sim.run("move 521 260");
    EXPECT_EQ(frames(), 12u) << "4 px in x alone is a step";
    sim.run("up 521 260");
}

TEST_F(Recording, DraggedPlayerStopsAtTheTopEdge) {
    start();
    // Each step is 34 px up, so the eighth would put him at 260 - 272 = -12; he is held at 0
    // instead.
    sim.run("drag 467 260 467 -80 10");
    EXPECT_EQ(sim.player(1)["y"], 0);
}

TEST_F(Recording, DraggingOverALooseBallPicksItUp) {
    start();
    sim.run("drag 467 383 512 384 5");
    auto d = sim.dump();
    EXPECT_EQ(d["team"][3]["hasball"], 1);
    EXPECT_FALSE(d["balls"][0]["visible"].get<bool>());
    EXPECT_EQ(d["team"][3]["frame"], 1) << "the pick-up look of playerstyle 1";
}

TEST_F(Recording, ReleaseSmoothsThePathOfSixFramesOrMore) {
    sim.run("drag 467 260 100 300 10");  // place mode: moves, records nothing
    EXPECT_EQ(frames(), 0u);
    start();
    sim.run("down 100 300");
    for (int x : {110, 130, 160, 200, 250}) sim.run("frames 1\nmove " + at(x, 300));
    sim.run("up 250 300");
    ASSERT_EQ(frames(), 6u);
    // Each inner frame becomes the mean of its already smoothed predecessor and its still
    // unsmoothed successor: (100 + 130) / 2 = 115, then (115 + 160) / 2 = 137.5. The first and
    // last frames keep their values.
    const double expected[] = {100, 115, 137.5, 168.75, 209.375, 250};
    for (int f = 1; f <= 6; ++f) EXPECT_DOUBLE_EQ(slot(f, 2), expected[f - 1]) << "frame " << f;
}

TEST_F(Recording, FiveFramesAreNotSmoothed) {
    sim.run("drag 467 260 100 300 10");
    start();
    sim.run("down 100 300");
    for (int x : {110, 130, 160, 200}) sim.run("frames 1\nmove " + at(x, 300));
    sim.run("up 200 300");
    ASSERT_EQ(frames(), 5u);
    // These are the touched positions themselves; averaging would have turned frame 2 into 115.
    const double expected[] = {100, 110, 130, 160, 200};
    for (int f = 1; f <= 5; ++f) EXPECT_DOUBLE_EQ(slot(f, 2), expected[f - 1]) << "frame " << f;
}

TEST_F(Recording, TapOnCarrierThenTeamMateAsksForOnePass) {
    sim.run("tap 375 458");  // player 3 carries
    start();
    const int ball = sim.player(3)["hasball"];
    sim.run("tap 375 458\ntap 467 260");
    auto state = sim.state();
    EXPECT_TRUE(state["ballinmotion"].get<bool>());
    EXPECT_TRUE(state["pass"].get<bool>());
    EXPECT_EQ(state["playerwithfocus"], 1) << "the receiver";
    EXPECT_EQ(sim.ball(ball)["x"], 375) << "from the passer";
    auto p3 = sim.player(3);
    EXPECT_EQ(p3["hasball"], 0);
    EXPECT_EQ(p3["frame"], p3["image"]);
}

TEST_F(Recording, ResetKeepsFrameOneAndReturnsToPlaceMode) {
    sim.run("tap 375 458");
    start();
    // 100 px in 20 steps is 5 px each, enough to record, so there are frames beyond the first for
    // Reset to drop.
    sim.run("drag 467 260 567 260 20");
    ASSERT_GT(frames(), 1u);
    // Set straight in the model, so that the empty description below shows that Reset cleared it.
    sim.ctx().play.description = "breakout";
    sim.run("bar 1");
    auto d = sim.dump();
    EXPECT_EQ(d["players"].size(), 1u);
    EXPECT_EQ(d["state"]["tick"], 1);
    EXPECT_EQ(d["state"]["placeflag"], true);
    EXPECT_EQ(d["state"]["playDescription"], "");
    EXPECT_EQ(d["state"]["balltotal"], 2) << "ball 1 on the rink and player 3's ball";
    EXPECT_EQ(d["team"][0]["x"], 467) << "frame 1 is shown";
    EXPECT_TRUE(d["objects"]["BUT_OK"]["visible"].get<bool>());
}
