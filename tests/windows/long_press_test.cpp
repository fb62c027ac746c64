// A long press on a player: the Player Options window in place mode, the Block window in
// record mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "model/frame.h"
#include "support/windows_fixture.h"
#include "windows/save_window.h"

using testing_support::WindowsTest;

namespace {

// Checks through the driver's dumps what holding a player opens and what each choice there
// changes. LongPressWindows adds readers for the offered looks, the block code and the shape of
// the end mark, and looks builds the names to expect. The place mode tests choose a look and
// follow it through carrying, playback and saving. The others record a run first, which makes the
// same press open the Block window, and then compare frames, lines and state.
struct LongPressWindows : WindowsTest {
    std::vector<std::string> offered() {
        std::vector<std::string> out;
        // The dump is kept in a local because the loop refers into it; before C++23, looping over
        // sim.dump()["widgets"] directly would leave a dangling reference.
        auto d = sim.dump();
        for (auto& w : d["widgets"])
            if (w["parent"] == "WIN_PLAYER" && w["kind"] == "image") out.push_back(w["name"]);
        return out;
    }
    // Player k's block code in frame 1.
    nlohmann::json blockCode(int k) { return sim.dump()["players"][0][model::playerBase(k)]; }
    // The dot product of the two arms of the end mark, from its tip: 0 for an arrowhead (a
    // right angle), -100 for a "T" (two 10-unit arms in line).
    double endMarkArms() {
        std::vector<nlohmann::json> arms;
        auto all = lines();
        for (auto& l : all)
            if (l["kind"] == "arm") arms.push_back(l);
        EXPECT_EQ(arms.size(), 2u);
        // The check above does not end the method, so this keeps arms[0] and arms[1] from being
        // read when they are not there. NAN then fails the caller's EXPECT_NEAR too, whatever
        // value it expects.
        if (arms.size() != 2) return NAN;
        auto arm = [](const nlohmann::json& l, const char* c) {
            return l[std::string(c) + "2"].get<double>() - l[std::string(c) + "1"].get<double>();
        };
        // Arms of (-10, 0) and (10, 0) give -100. Arms of about (-7.07, -7.07) and (-7.07, 7.07)
        // give 50 - 50 = 0.
        return arm(arms[0], "x") * arm(arms[1], "x") + arm(arms[0], "y") * arm(arms[1], "y");
    }
};

// Both ends are included: looks(2, 18) is the 17 names p2 to p18.
std::vector<std::string> looks(int first, int last) {
    std::vector<std::string> out;
    for (int f = first; f <= last; ++f) out.push_back("p" + std::to_string(f));
    return out;
}

}  // namespace

TEST_F(LongPressWindows, PlaceModeOffersTheLooksOfThePlayersTeam) {
    longPress(1);
    EXPECT_EQ(widget("WIN_PLAYER")["title"], "Player Options");
    // Whole vectors are compared, so the order in the dump counts as well as the names. Player 12
    // is offered the same numbers moved up by 20.
    EXPECT_EQ(offered(), looks(2, 18));
    sim.run("gui close WIN_PLAYER\nwait 250");
    longPress(12);
    EXPECT_EQ(offered(), looks(22, 38));
}

TEST_F(LongPressWindows, AChosenLookShowsWheneverThePlayerCarriesNoBallAndIsSaved) {
    longPress(2);
    sim.run("gui click p14");
    EXPECT_FALSE(exists("WIN_PLAYER"));
    EXPECT_EQ(sim.player(2)["image"], 14);
    EXPECT_EQ(sim.player(2)["frame"], 14);
    EXPECT_EQ(sim.player(1)["image"], 4) << "nobody else changes";
    // The first tap gives player 2 a ball and the second takes it away, so his frame goes from 14
    // to 1 and back to 14.
    sim.run("wait 250\ntap " + atPlayer(2));
    EXPECT_EQ(sim.player(2)["frame"], 1) << "a carrier shows the with-ball look";
    sim.run("tap " + atPlayer(2));
    EXPECT_EQ(sim.player(2)["frame"], 14);

    recordRun(2, 10);
    sim.run("bar 5\nbar 7\nwait 300");
    EXPECT_EQ(sim.player(2)["frame"], 14) << "and during playback";
    sim.ctx().editor.saveName = "Looks";
    ASSERT_TRUE(windows::saveCurrentPlay(sim.ctx().editor).ok());
    auto saved = nlohmann::json::parse(sim.file(sim.ctx().editor.fileName));
    // The entries of "lines" follow the players from index 0, so [1] is player 2.
    EXPECT_EQ(saved["lines"][1], 14);
}

TEST_F(LongPressWindows, ACarrierGivenALookKeepsHisBallForStart) {
    sim.run("tap " + atPlayer(3));
    longPress(3);
    sim.run("gui click p9\nwait 250");
    EXPECT_EQ(sim.player(3)["image"], 9);
    EXPECT_EQ(sim.player(3)["frame"], 1);
    sim.run("tap 512 25\nwait 150");
    // The slot numbers in player_slot count from 1, hence the - 1. Any value above 0 passes, since
    // the test does not care which ball he holds.
    EXPECT_GT(sim.dump()["players"][0][model::playerBase(3) + model::player_slot::ball - 1], 0);
}

TEST_F(LongPressWindows, NothingOpensInPlaceModeForOtherPlayerStyles) {
    restartWith(R"({"showHelp": false, "showMessage": false, "playerstyle": 2})");
    std::string p = atPlayer(1);
    // Held for 70 frames, longer than the 52 that longPress uses, so a press that was too short
    // cannot be why no window shows.
    sim.run("down " + p + "\nframes 70");
    EXPECT_FALSE(exists("WIN_PLAYER"));
    EXPECT_EQ(sim.state()["windowopen"], false);
    EXPECT_EQ(sim.state()["touchtimer"], 70) << "the counter goes on counting";
    sim.run("up " + p);
}

TEST_F(LongPressWindows, ThePlayerOptionsCloseReleasesTheFlagsAfter200Ms) {
    longPress(1);
    // The two waits bracket the release: at 180 ms windowopen is still set, at 220 ms it is down.
    // The touch timer is back at 0 before that.
    sim.run("gui close WIN_PLAYER\nwait 180");
    auto s = sim.state();
    EXPECT_TRUE(s["windowopen"].get<bool>());
    EXPECT_EQ(s["touchtimer"], 0);
    EXPECT_EQ(sim.player(1)["image"], 4);
    sim.run("wait 40");
    EXPECT_FALSE(sim.state()["windowopen"].get<bool>());
}

TEST_F(LongPressWindows, BlockEndsThePathInATAndMoveInAnArrowhead) {
    recordRun(1, 10);
    EXPECT_NEAR(endMarkArms(), 0, 1e-6);
    longPress(1);
    EXPECT_EQ(widget("WIN_BLOCK")["title"], "Block");
    EXPECT_EQ(namesIn("WIN_BLOCK"), (std::vector<std::string>{"BUT_BLOCK", "BUT_MOVE", "BUT_RESET"}));
    sim.run("gui click BUT_BLOCK");
    EXPECT_FALSE(exists("WIN_BLOCK"));
    EXPECT_EQ(blockCode(1), 2);
    EXPECT_EQ(sim.state()["block"], 2);
    // The end mark changes at once, with no new recording: the same path now ends in two arms in
    // line.
    EXPECT_NEAR(endMarkArms(), -100, 1e-6);
    sim.run("wait 150");
    longPress(1);
    sim.run("gui click BUT_MOVE\nwait 150");
    EXPECT_EQ(blockCode(1), 1);
    EXPECT_EQ(sim.state()["block"], 1);
    EXPECT_NEAR(endMarkArms(), 0, 1e-6);
}

TEST_F(LongPressWindows, AfterBlockEveryReRecordedPlayerBlocksUntilReset) {
    recordRun(1, 10);
    longPress(1);
    sim.run("gui click BUT_BLOCK\nwait 150");
    sim.run("bar 5\ndrag " + atPlayer(2) + " 300 330 6\nwait 300");
    // Player 2 was never long-pressed: his code comes from the block state that the choice for
    // player 1 left behind. Player 3 was not dragged and keeps 0.
    EXPECT_EQ(blockCode(2), 2);
    EXPECT_EQ(blockCode(3), 0);

    sim.run("bar 1\nwait 300");
    EXPECT_EQ(sim.state()["block"], 0);
    // The same drags as before, now with the block state at 0, so only that state can account for
    // the different code.
    recordRun(1, 10);
    sim.run("bar 5\ndrag " + atPlayer(2) + " 300 330 6\nwait 300");
    EXPECT_EQ(blockCode(2), 0);
}

TEST_F(LongPressWindows, ResetKeepsAMovedPlayerAtHisStartInEveryFrame) {
    auto start = sim.player(1);
    recordRun(1, 10);
    // Without a path drawn first, the zero counts further down would prove nothing.
    ASSERT_GT(countLines("segment"), 0);
    longPress(1);
    sim.run("gui click BUT_RESET\nwait 150");
    auto frames = sim.dump()["players"];
    // Frame 1 is the reference, so the loop begins at index 1. All five slots of the player are
    // compared, his block code among them.
    for (size_t f = 1; f < frames.size(); ++f)
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(frames[f][model::playerBase(1) + n], frames[0][model::playerBase(1) + n]) << "frame " << f + 1;
    EXPECT_EQ(countLines("segment"), 0);
    EXPECT_EQ(countLines("arm"), 0);
    EXPECT_EQ(sim.state()["block"], 0) << "Reset leaves block as it was";
    sim.run("bar 5\nbar 7\nwait 500");
    EXPECT_EQ(sim.player(1)["x"], start["x"]);
    EXPECT_EQ(sim.player(1)["y"], start["y"]);
}

TEST_F(LongPressWindows, TheBlockCloseBoxChangesNoDataButClearsTheSketch) {
    recordRun(1, 10);
    sketch();
    ASSERT_GT(countLines("stroke"), 0);
    auto play = sim.dump()["players"];
    longPress(1);
    // The flag is still up after 80 ms and down after 120 ms, sooner than when the Player Options
    // window closes.
    sim.run("gui close WIN_BLOCK\nwait 80");
    EXPECT_EQ(sim.dump()["players"], play);
    EXPECT_EQ(countLines("stroke"), 0);
    EXPECT_GT(countLines("segment"), 0);
    auto s = sim.state();
    EXPECT_TRUE(s["windowopen"].get<bool>());
    EXPECT_EQ(s["touchtimer"], 0);
    sim.run("wait 40");
    EXPECT_FALSE(sim.state()["windowopen"].get<bool>());
}
