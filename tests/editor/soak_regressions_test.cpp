// Faults that the random-input soak found, each as the shortest sequence that showed it.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "editor/editor.h"
#include "gui/kit.h"
#include "storage/play_name.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::kQuietStart;
using testing_support::Sim;
using testing_support::SimOptions;

// Red player 1 carries a ball after Start; a rink tap shoots it, and Reset comes while the
// ball is still in the air, on a play of one frame or of several.
TEST(SoakRegressions, ResetDuringAShotStopsTheFlight) {
    for (int framesInFlight : {0, 10}) {
        SCOPED_TRACE(testing::Message() << framesInFlight << " frames of flight before Reset");
        Sim sim{SimOptions{}, kQuietStart};
        sim.enterEditor();
        sim.run("tap 467 260\ntap 512 25\nwait 300");  // a ball for player 1; Start
        const int b = sim.ctx().play.players[0]->carriedBall;
        ASSERT_GT(b, 0);
        sim.run("tap 900 600");  // the shot
        ASSERT_TRUE(sim.state()["ballinmotion"].get<bool>());
        sim.run("frames " + std::to_string(framesInFlight) + "\nbar 1\nwait 300");

        EXPECT_FALSE(sim.state()["ballinmotion"].get<bool>());
        EXPECT_FALSE(sim.state()["timer2"].get<bool>());
        EXPECT_EQ(sim.dump()["players"].size(), 1u);
        sim.run("tap 512 25\nwait 500");  // Start again: nothing flies on
        EXPECT_EQ(sim.dump()["players"].size(), 1u);
        const model::Player& carrier = *sim.ctx().play.players[0];
        if (carrier.carriedBall > 0) {
            EXPECT_FALSE(sim.ctx().play.balls[carrier.carriedBall - 1]->visible) << "carried and on the rink";
        }
    }
}

namespace {

// Whether ball b shows on the rink while a player shown carries it.
bool carriedAndShown(const app::Context& ctx, int b) {
    if (!ctx.play.balls[b - 1]->visible) return false;
    for (const model::Player* p : ctx.play.players)
        if (p->visible && p->carriedBall == b) return true;
    return false;
}

}  // namespace

// Red player 1 skates 20 frames with his ball and shoots at the end; Rewind during the shot
// puts the flight back over frames in which he still carries the ball. The flight takes it
// from him there: no frame, and no moment on the rink, has the ball both flying (or lying)
// and carried.
TEST(SoakRegressions, AShotRewoundOverFramesWhereItIsCarriedIsCarriedByNobody) {
    Sim sim{SimOptions{}, kQuietStart};
    sim.enterEditor();
    sim.run("tap 467 260\ntap 512 25\nwait 300\ndrag 467 260 567 260 20\nwait 300");
    const int b = sim.ctx().play.players[0]->carriedBall;
    ASSERT_GT(b, 0);
    ASSERT_EQ(sim.ctx().play.frames.size(), 21u);
    sim.run("tap 567 600\nframes 2\nbar 5");  // the shot, 68 steps; Rewind after two
    for (int i = 0; i < 100 && sim.ctx().editor.flight.has_value(); ++i) {
        sim.run("frames 1");
        ASSERT_FALSE(carriedAndShown(sim.ctx(), b)) << "display frame " << i;
    }
    ASSERT_FALSE(sim.ctx().editor.flight.has_value());
    const auto& frames = sim.ctx().play.frames;
    for (size_t f = 0; f < frames.size(); ++f) {
        if (!frames[f].get(model::ballBase(b) + model::ball_slot::onRink).isTrue()) continue;
        for (int k = 1; k <= model::kPlayers; ++k)
            EXPECT_NE(frames[f].get(model::playerBase(k) + model::player_slot::ball).count(model::kBalls), b)
                << "frame " << f + 1 << " player " << k;
    }
}

// Step back during a pass at the end of the play shows frame 1, where the ball is still the
// passer's; the pass is dropped at its next step, and tick stays within the play.
TEST(SoakRegressions, APassDroppedAfterStepBackLeavesTickWithinThePlay) {
    Sim sim{SimOptions{}, kQuietStart};
    sim.enterEditor();
    sim.run("tap 374 309\ntap 512 25\nwait 300");  // a ball for player 2; Start
    sim.run("tap 374 309\ntap 467 260");           // player 2 passes to player 1
    ASSERT_TRUE(sim.ctx().editor.flight.has_value());
    ASSERT_TRUE(sim.ctx().editor.lastFlightWasPass);
    sim.run("frames 1\nbar 6\nframes 5");  // one step appends frame 2; Step back shows frame 1
    EXPECT_FALSE(sim.ctx().editor.flight.has_value());
    const int n = int(sim.ctx().play.frames.size());
    EXPECT_GE(sim.ctx().play.currentFrame, 1);
    EXPECT_LE(sim.ctx().play.currentFrame, std::max(n, 2)) << "a play of " << n << " frames";
}

namespace {

// Every ball number carried by two players, as "ball B: players P and Q".
std::string ballsCarriedTwice(const app::Context& ctx) {
    std::string found;
    for (const model::Player* p : ctx.play.players)
        for (const model::Player* q : ctx.play.players)
            if (p->index < q->index && p->carriedBall > 0 && p->carriedBall == q->carriedBall)
                found += "ball " + std::to_string(p->carriedBall) + ": players " + std::to_string(p->index) + " and " +
                         std::to_string(q->index) + "; ";
    return found;
}

// A play of one frame in which only red player 1 is on the rink, carrying ball 1.
std::string lonePlayerPlay() {
    nlohmann::json frame = nlohmann::json::array();
    for (int slot = 1; slot <= model::kFrameSlots; ++slot) frame.push_back(0);
    frame[model::player_slot::x - 1] = 467;
    frame[model::player_slot::y - 1] = 260;
    frame[model::player_slot::ball - 1] = 1;
    frame[model::player_slot::visible - 1] = true;
    return nlohmann::json{{"name", "Lone skater"}, {"players", frame}}.dump();
}

}  // namespace

// Place mode gives players 2 and 3 a ball each; a play that leaves them out of its frame 1
// is loaded: they leave the rink, and no ball is carried twice.
TEST(SoakRegressions, NoBallIsCarriedTwiceAfterTapsInPlaceModeAndALoad) {
    auto files = kQuietStart;
    files.push_back({storage::playFileName("Lone skater", "0000", 1), lonePlayerPlay()});
    Sim sim{SimOptions{}, files};
    sim.run("wait 2100\ntap 374 309\ntap 375 458");
    EXPECT_EQ(ballsCarriedTwice(sim.ctx()), "") << "after the taps";
    ASSERT_GT(sim.ctx().play.players[1]->carriedBall, 0);
    ASSERT_GT(sim.ctx().play.players[2]->carriedBall, 0);

    sim.run("bar 2\nwait 600\ngui select LST_PLAYS 1\ngui click BUT_LOAD\nwait 300");
    ASSERT_FALSE(sim.ctx().editor.inPlaceMode) << "the play was not loaded";
    EXPECT_EQ(sim.ctx().play.players[0]->carriedBall, 1);
    EXPECT_EQ(ballsCarriedTwice(sim.ctx()), "") << "after the load";
    EXPECT_FALSE(sim.ctx().play.players[1]->visible) << "a player the play leaves out leaves the rink";
    EXPECT_EQ(sim.ctx().play.players[1]->carriedBall, 0) << "and lets go of a ball the play does not know";
}

// Red player 1 is dragged onto the puck after Start and shoots it; Load comes while the
// ball flies. The flight ends there: the Load Play window shows frame 1 and no frame more.
TEST(SoakRegressions, LoadStopsABallInFlight) {
    Sim sim{SimOptions{}, kQuietStart};
    sim.run("wait 2100\ntap 512 25\nwait 300");  // Start, with ball 1 lying at the centre
    sim.run("drag 467 260 512 384 10\ntap 900 600\nwait 220");  // onto the puck; the shot
    ASSERT_TRUE(sim.ctx().editor.flight.has_value());
    sim.run("hold 2 22");
    ASSERT_TRUE(sim.ctx().kit->isShowing("WIN_LOAD"));
    EXPECT_FALSE(sim.ctx().editor.flight.has_value());
    EXPECT_FALSE(sim.state()["timer2"].get<bool>());
    EXPECT_EQ(sim.ctx().play.frames.size(), 1u);
    sim.run("wait 1000");
    EXPECT_EQ(sim.ctx().play.frames.size(), 1u) << "frames appended under the window";
}
