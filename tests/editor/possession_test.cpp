/*
 * Follows a ball through taps on players: given and taken back in place mode, passed on in record
 * mode. The fixture builds the model without a play being recorded; start() switches to record
 * mode, so a test that needs a carrier taps him first. The tests read the state the taps share,
 * namely the carried ball, the number of balls in play, the last carrier, the focused player and
 * the flight.
 */
#include "editor/editor.h"
#include "editor/possession.h"
#include "model/looks.h"
#include "support/model_fixture.h"

using namespace model;
using model_testing::ModelFixture;

namespace {

struct PossessionTest : ModelFixture {
    void SetUp() override { build(); }
};

}  // namespace

TEST_F(PossessionTest, APlaceModeTapGivesTheLowestFreeBallAndASecondTakesItBack) {
    tapPlayer(3);
    EXPECT_EQ(player(3).carriedBall, 2);  // ball 1 lies on the rink
    EXPECT_EQ(player(3).look, kRedWithBall);
    EXPECT_EQ(ctx.play.ballsInPlay, 2);
    EXPECT_EQ(ctx.editor.lastBallCarrier, 3);
    EXPECT_EQ(ctx.editor.focusedPlayer, 3);
    tapPlayer(14);
    EXPECT_EQ(player(14).carriedBall, 3);  // ball 2 is hidden, but carried: a number of its own
    EXPECT_EQ(player(14).look, kBlueWithBall);
    EXPECT_EQ(ctx.play.ballsInPlay, 3);

    tapPlayer(3);
    EXPECT_EQ(player(3).carriedBall, 0);
    EXPECT_EQ(player(3).look, player(3).image);
    // The sprites follow the model at the sync, so the width is read after it.
    rt.stage().syncScene();
    EXPECT_EQ(ctx.editor.view.sprites.player(3)->width, 36);
    EXPECT_EQ(ctx.play.ballsInPlay, 2);
}

TEST_F(PossessionTest, NoBallIsGivenWhenTenAreInPlay) {
    struct Case {
        const char* name;
        // Either limit is enough to refuse: a count of ten with balls still hidden, or a count of
        // nine with no hidden ball left to give.
        int balltotal;
        bool allOnRink;
    } cases[] = {{"balltotal 10", 10, false}, {"every ball on the rink", 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.play.ballsInPlay = c.balltotal;
        for (int b = 1; b <= 10; ++b) ball(b).visible = c.allOnRink || b == 1;
        tapPlayer(2);
        EXPECT_EQ(player(2).carriedBall, 0);
        EXPECT_EQ(player(2).look, player(2).image);
        EXPECT_EQ(ctx.play.ballsInPlay, c.balltotal);
    }
}

TEST_F(PossessionTest, TapsAreIgnoredWhileBusy) {
    bool* flags[] = {&ctx.modal.menuPressed, &ctx.modal.windowOpen, &ctx.editor.drawingOn};
    // The focus is checked too, since an ignored tap must not even select the player.
    auto tapIsIgnored = [&] {
        tapPlayer(2);
        EXPECT_EQ(player(2).carriedBall, 0);
        EXPECT_EQ(ctx.editor.focusedPlayer, 0);
    };
    for (bool* flag : flags) {
        *flag = true;
        tapIsIgnored();
        *flag = false;
    }
    ctx.editor.flight = model::BallFlight{};  // a ball in flight
    tapIsIgnored();
    ctx.editor.flight.reset();
}

TEST_F(PossessionTest, ATapOnAPlayerNeverReachesTheRink) {
    auto* rink = ctx.editor.scene->add<engine::Rect>(2000, 2000);
    // The rectangle lies behind the players and counts the taps they let through.
    rink->toBack();
    int rinkTaps = 0;
    rink->setTapListener([&](const engine::TapEvent&) { return ++rinkTaps, true; });
    tapPlayer(2);
    start();
    tapPlayer(2);
    tapPlayer(4);
    ctx.editor.drawingOn = true;
    tapPlayer(4);
    EXPECT_EQ(rinkTaps, 0);
}

TEST_F(PossessionTest, InRecordModeTheCarrierPassesToTheNextPlayerTapped) {
    tapPlayer(2);
    start();
    int b = player(2).carriedBall;
    ASSERT_GT(b, 0);
    // Cleared so that the value 2 below can come only from the tap in record mode.
    ctx.editor.lastBallCarrier = 0;

    tapPlayer(2);
    EXPECT_FALSE(ctx.editor.flight);
    EXPECT_EQ(ctx.editor.lastBallCarrier, 2);
    tapPlayer(4);
    // The passer's ball leaves from where he stands towards the receiver.
    ASSERT_TRUE(ctx.editor.flight);
    EXPECT_TRUE(ctx.editor.flight->isPass);
    EXPECT_EQ(ctx.editor.flight->ball, b);
    EXPECT_EQ(ball(b).x, player(2).x);
    EXPECT_EQ(ball(b).y, player(2).y);
    // The pass is planned over the straight distance between the two players.
    EXPECT_DOUBLE_EQ(ctx.editor.flight->plan.vectorsize, std::hypot(player(4).x - player(2).x, player(4).y - player(2).y));
    EXPECT_EQ(player(2).carriedBall, 0);
    EXPECT_EQ(player(2).look, player(2).image);
    EXPECT_EQ(ctx.editor.focusedPlayer, 4);

    tapPlayer(5);
    EXPECT_EQ(ctx.editor.focusedPlayer, 4) << "no second pass while the ball flies";
    EXPECT_EQ(ctx.editor.flight->stepsTaken, 0);
}
