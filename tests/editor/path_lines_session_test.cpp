// Path lines, end marks and freehand drawing through the driver, read from the `lines` dump.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/icons.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::kQuietStart;
using testing_support::Sim;
using testing_support::SimOptions;

namespace {

// Twelve players on the rink; red player 1 starts at (467, 260).
struct PathLines : ::testing::Test {
    Sim sim{SimOptions{}, kQuietStart};
    void SetUp() override { sim.enterEditor(); }
    void start() { sim.run("tap 512 25\nwait 150"); }
    nlohmann::json lines() { return sim.dump()["lines"]; }
    int count(const char* kind) {
        int n = 0;
        // The comparison gives a bool, which adds 1 for a line of the wanted kind.
        for (auto& l : lines()) n += l["kind"] == kind;
        return n;
    }
    std::vector<nlohmann::json> of(const char* kind) {
        std::vector<nlohmann::json> out;
        for (auto& l : lines())
            if (l["kind"] == kind) out.push_back(l);
        return out;
    }
};

}  // namespace

// The frames have player 1 at x 467, 472 and 477. The dot marks the first place and the segment
// joins the second to the third, so the hop from 467 to 472 has no line of its own. Playing
// afterwards draws for all players, which gives 12 dots but still one segment.
TEST_F(PathLines, ThreeFramesShowADotAndOneSegmentAndNoEndMark) {
    start();
    sim.run("drag 467 260 477 260 2");
    ASSERT_EQ(sim.dump()["players"].size(), 3u);
    EXPECT_EQ(lines(), nlohmann::json::parse(R"([
        {"kind": "dot", "x1": 467, "y1": 260, "x2": 467, "y2": 260, "layer": "top"},
        {"kind": "segment", "x1": 472, "y1": 260, "x2": 477, "y2": 260, "layer": "top"}])"));
    sim.run("bar 7\nwait 100");
    EXPECT_EQ(count("dot"), 12) << "every player on the rink";
    EXPECT_EQ(count("segment"), 1);
    EXPECT_EQ(count("arm"), 0);
}

TEST_F(PathLines, OnlyTheMoversGetSegmentsAndEndMarks) {
    start();
    // Nine steps of 5 px make a path long enough for an end mark, unlike the three frames of the
    // test before.
    sim.run("drag 467 260 512 260 9\nbar 7\nwait 300");
    EXPECT_EQ(count("dot"), 12);
    EXPECT_EQ(count("arm"), 2);
    for (auto& s : of("segment")) EXPECT_EQ(s["y1"], 260) << "player 1's alone";
    for (auto& l : lines()) EXPECT_EQ(l["layer"], l["kind"] == "arm" ? "linegroup" : "top");
}

TEST_F(PathLines, BlockersEndInABarAndTheOthersInAnArrowhead) {
    // 10 divided by the square root of 2: an arm 10 px long at 45 degrees reaches this far on both
    // axes.
    constexpr double h = 7.0710678118654755;
    struct Case {
        int code;
        double e1x, e1y, e2x, e2y;  // from the tip (512, 260), the path coming from the left
    } cases[] = {{0, -h, -h, -h, h}, {1, -h, -h, -h, h}, {2, 0, -10, 0, 10}};
    // Codes 0 and 1 share the arrowhead, whose arms run back from (512, 260) to about (504.9,
    // 252.9) and (504.9, 267.1). Code 2 gives an upright bar from y 250 to 270.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "block code " << c.code);
        // A new Sim for each code keeps the lines and frames of one case out of the next.
        Sim s(SimOptions{}, kQuietStart);
        s.enterEditor();
        s.run("tap 512 25\nwait 150\ndrag 467 260 512 260 9");
        // Only the first frame is changed, and the mark at the far end of the path must still
        // follow it.
        s.ctx().play.frames.front().set(1, model::Slot::number(c.code));  // as the Block window sets it
        s.run("bar 7\nwait 300");
        std::vector<nlohmann::json> arms;
        // Named so that the dump outlives the loop, which holds references into it.
        auto d = s.dump();
        for (auto& l : d["lines"])
            if (l["kind"] == "arm") arms.push_back(l);
        ASSERT_EQ(arms.size(), 2u);
        for (auto& a : arms) {
            EXPECT_EQ(a["x1"], 512);
            EXPECT_EQ(a["y1"], 260);
        }
        // The arms are compared in the order they were drawn, so swapping them in the drawing code
        // would fail here.
        EXPECT_NEAR(arms[0]["x2"].get<double>(), 512 + c.e1x, 1e-9);
        EXPECT_NEAR(arms[0]["y2"].get<double>(), 260 + c.e1y, 1e-9);
        EXPECT_NEAR(arms[1]["x2"].get<double>(), 512 + c.e2x, 1e-9);
        EXPECT_NEAR(arms[1]["y2"].get<double>(), 260 + c.e2y, 1e-9);
    }
}

TEST_F(PathLines, ReleasingAPlayerAgainDrawsHisPathAgain) {
    start();
    sim.run("drag 467 260 512 260 9");
    size_t once = lines().size();
    ASSERT_GT(once, 0u);
    // The tap moves nobody, but its release draws the path over the lines already there; the old
    // ones are not removed, so the number doubles.
    sim.run("tap 512 260");
    EXPECT_EQ(lines().size(), 2 * once);
}

TEST_F(PathLines, WithoutShowLinesPlayRemovesTheLinesAndDrawsNone) {
    start();
    sim.run("drag 467 260 512 260 9");
    ASSERT_FALSE(lines().empty());
    // Switched off only after the drag, so that there are lines for Play to remove.
    sim.ctx().settings.showLines = false;
    sim.run("tap 512 260");
    sim.run("bar 7");
    EXPECT_TRUE(lines().empty());
}

TEST_F(PathLines, ResetClearsEverythingDrawn) {
    start();
    // Leaves path lines, an end mark and a sketch together, so Reset has to clear both layers.
    sim.run("drag 467 260 512 260 9\nbar 16\ndrag 300 300 400 300 10\nbar 1");
    EXPECT_TRUE(lines().empty());
}

TEST_F(PathLines, StrokesFollowTheFingerInStepsOfMoreThanFour) {
    // The step is measured on each axis and must exceed 4. (304, 304) is 4 away on both and draws
    // nothing, though it is 5.7 px off in a straight line; (305, 300) is 5 away on x and draws
    // from the start point. The release adds nothing.
    sim.run("bar 16\ndown 300 300\nmove 304 304\nmove 305 300\nmove 305 310\nup 305 310");
    EXPECT_EQ(lines(), nlohmann::json::parse(R"([
        {"kind": "stroke", "x1": 300, "y1": 300, "x2": 305, "y2": 300, "layer": "linegroup"},
        {"kind": "stroke", "x1": 305, "y1": 300, "x2": 305, "y2": 310, "layer": "linegroup"}])"));
    EXPECT_EQ(sim.state()["startx"], 0) << "the stroke ended";
}

TEST_F(PathLines, AStrokeFromAboveTheRinkStartsWhereItArrives) {
    start();
    // y 100 is above the rink's top at 137.5, so the stroke begins at (300, 200) and no line comes
    // from where the finger went down.
    sim.run("bar 16\ndown 300 100\nmove 300 200\nmove 300 210\nup 300 210");
    EXPECT_EQ(lines(), nlohmann::json::parse(R"([
        {"kind": "stroke", "x1": 300, "y1": 200, "x2": 300, "y2": 210, "layer": "linegroup"}])"));
}

TEST_F(PathLines, StrokesPassOverPlayersAndStopPlayback) {
    start();
    sim.run("drag 467 260 512 260 9\nbar 5");
    // A delay of 40 ms keeps the ten-frame play running 60 ms after Play, so the stroke has a
    // playback to stop.
    sim.ctx().settings.playbackDelayMs = 40;
    sim.run("bar 7\nwait 60\nbar 16");
    ASSERT_TRUE(sim.state()["timer1"].get<bool>()) << "Draw leaves playback running";
    // 100 px in 5 moves gives five strokes of 20 px. Player 4 keeps his y of 383, because drawing
    // takes the touch before he does.
    sim.run("drag 467 383 467 483 5");  // starts on red player 4
    EXPECT_FALSE(sim.state()["timer1"].get<bool>());
    EXPECT_EQ(sim.player(4)["y"], 383);
    EXPECT_EQ(count("stroke"), 5);
}

TEST_F(PathLines, PlayRemovesTheSketchAndDrawOffKeepsIt) {
    start();
    // Each of the 10 moves covers 10 px, more than the 4 px threshold, so each one draws a stroke.
    sim.run("drag 467 260 512 260 9\nbar 16\ndrag 300 300 400 300 10\nbar 16");
    EXPECT_EQ(count("stroke"), 10) << "Draw off keeps the sketch";
    sim.run("bar 16\ndrag 300 400 400 400 10\nbar 7");
    EXPECT_EQ(count("stroke"), 0);
    EXPECT_EQ(count("dot"), 12);
}

TEST_F(PathLines, DrawIsIndependentOfTheMode) {
    // Takes a new dump at each call, so the checks see the bar as it is after the latest command.
    auto bar = [&] { return sim.dump()["bar"]["slots"]; };
    ASSERT_FALSE(bar()[0]["enabled"].get<bool>());
    sim.run("bar 16");
    EXPECT_TRUE(sim.state()["scribble"].get<bool>());
    EXPECT_EQ(bar()[15]["icon"], gui::icons::kPaintBrush);
    EXPECT_TRUE(bar()[0]["enabled"].get<bool>()) << "Reset enabled in place mode";
    sim.run("bar 16");
    EXPECT_EQ(bar()[15]["icon"], gui::icons::kPencil);
    EXPECT_TRUE(bar()[0]["enabled"].get<bool>()) << "until the next mode switch";
    sim.run("bar 16\ntap 512 25\nwait 150");
    EXPECT_TRUE(sim.state()["scribble"].get<bool>());
    EXPECT_EQ(bar()[15]["icon"], gui::icons::kPaintBrush) << "drawing is still on after Start";
}
