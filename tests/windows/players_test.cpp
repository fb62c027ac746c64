// The Players window: the counts of red and blue players and of pylons, and the fresh rink
// that its close leaves behind.
#include <gtest/gtest.h>

#include "support/windows_fixture.h"

using testing_support::WindowsTest;

namespace {

// The 150 after the close outlasts the 100 ms for which a closed window still holds its flags, so
// a test can go on to the next bar button at once.
struct PlayersWindow : WindowsTest {
    void open() { sim.run("bar 4\nwait 600"); }
    void close() { sim.run("gui close WIN_PLAYERS\nwait 150"); }
    // What the start state consists of: frames, balls, players' looks and places, pylons.
    nlohmann::json rink() {
        auto d = sim.dump();
        nlohmann::json team = nlohmann::json::array(), balls = nlohmann::json::array();
        // Only whether a ball shows is compared, so hidden balls may lie in different places on
        // two equal rinks.
        for (auto& p : d["team"]) team.push_back({p["x"], p["y"], p["image"], p["frame"], p["visible"], p["hasball"]});
        for (auto& b : d["balls"]) balls.push_back(b["visible"]);
        return {{"players", d["players"]},
                {"team", team},
                {"balls", balls},
                {"tick", d["state"]["tick"]},
                {"balltotal", d["state"]["balltotal"]},
                {"placeflag", d["state"]["placeflag"]}};
    }
};

}  // namespace

TEST_F(PlayersWindow, ClosingWithoutAChangeStillEmptiesThePlay) {
    open();
    close();
    // This first close supplies the reference: the later close has to bring back the same rink
    // from a heavily edited one.
    auto fresh = rink();
    EXPECT_EQ(fresh["balltotal"], 0) << "no ball stands on the rink afterwards";

    // Looks, a ball carrier, a moved player, extra balls and a recorded play, back in place mode.
    longPress(1);
    sim.run("gui click p12\nwait 300\ntap 374 309\ntap 300 600\ntap 350 600\ndrag 375 458 420 500 5\nwait 100");
    recordRun(4, 10);
    sim.run("bar 1\nwait 300");
    ASSERT_EQ(sim.state()["placeflag"], true);
    // Without this guard the final comparison would also pass if none of the edits had taken
    // effect.
    ASSERT_NE(rink(), fresh);
    open();
    close();
    EXPECT_EQ(rink(), fresh);
    EXPECT_TRUE(lines().empty());
}

TEST_F(PlayersWindow, SlidersKeepTheirRangesAndTheCountsReachTheRink) {
    open();
    // All three values lie below the sliders' lower ends, which shows that the red minimum is 1
    // while the other two go down to 0.
    sim.run("gui slide WIN_PLAYERS.slider1 -3\ngui slide WIN_PLAYERS.slider2 -3\ngui slide WIN_PLAYERS.slider3 -3");
    EXPECT_EQ(widget("WIN_PLAYERS.slider1")["value"], 1) << "at least one red player";
    EXPECT_EQ(widget("WIN_PLAYERS.slider2")["value"], 0);
    EXPECT_EQ(widget("WIN_PLAYERS.slider3")["value"], 0);
    // Slider 2 is left alone and so stays at 0, which makes players 1 and 2 the only visible ones
    // of the 22.
    sim.run("gui slide WIN_PLAYERS.slider1 2\ngui slide WIN_PLAYERS.slider3 3");
    close();
    auto d = sim.dump();
    for (int k = 1; k <= 22; ++k) EXPECT_EQ(d["team"][k - 1]["visible"], k <= 2) << "player " << k;
    for (int j = 1; j <= 10; ++j) {
        auto p = d["pylons"][j - 1];
        EXPECT_EQ(p["index"], j);
        EXPECT_EQ(p["visible"], j <= 3) << "pylon " << j;
        if (j <= 3) {
            // The visible pylons stand in a row 75 apart: x is 125, 200 and 275 for pylons 1 to 3.
            EXPECT_EQ(p["x"], 50 + 75 * j);
        }
    }
    EXPECT_EQ(d["pylons"].size(), 10u);
    EXPECT_FALSE(d["objects"]["arrow5"]["visible"].get<bool>()) << "no blue team to nudge";
    auto f = settingsFile();
    EXPECT_EQ(f["redplayers"], 2);
    EXPECT_EQ(f["blueplayers"], 0);
    EXPECT_FALSE(f.contains("pylons"));

    sim.run("tap 512 25\nwait 150");
    auto frame1 = sim.dump()["players"][0];
    // Pylon data starts at index 160 of a frame with five entries per pylon, visibility being the
    // third: pylon 1 is at 162, pylon 4 at 160 + 15 + 2 = 177.
    EXPECT_EQ(frame1[160 + 2], true) << "Start records pylon 1 as visible";
    EXPECT_EQ(frame1[160 + 5 * 3 + 2], false) << "and pylon 4 as hidden";

    restart();
    // The pylon count is not in the settings file, so a restart puts it back to 0, while the two
    // red players come back from there.
    EXPECT_EQ(sim.state()["pylons"], 0);
    auto pylons = sim.dump()["pylons"];
    for (auto& p : pylons) EXPECT_FALSE(p["visible"].get<bool>());
    EXPECT_EQ(sim.player(3)["visible"], false) << "the player counts are kept";
}
