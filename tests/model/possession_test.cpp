// Who has which ball on a bare play: the place-mode gives and takes keep the count of balls in
// play and never hand out a ball number twice; a loaded play's left-out carriers let go.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "model/possession.h"
#include "support/bare_play.h"

using namespace model;
using model_testing::BarePlay;

namespace {

// No ball number is both on the rink and carried, or carried twice, and the count is right.
void expectConsistent(const Play& play) {
    std::set<int> seen;
    for (const Ball& b : play.balls)
        if (b.visible) seen.insert(b.index);
    for (const Player& p : play.players) {
        if (p.carriedBall > 0) {
            EXPECT_TRUE(seen.insert(p.carriedBall).second) << "ball " << p.carriedBall << " twice";
        }
    }
    EXPECT_EQ(play.ballsInPlay, int(seen.size()));
    EXPECT_EQ(play.ballsInPlay, countBallsInPlay(play));
}

}  // namespace

TEST(Possession, PlaceModeGivesTheLowestFreeNumberAndTakesBack) {
    enum Action { Tap, Put, Remove };
    struct Step {
        Action action;
        int n;       // the player tapped, the ball removed
        int expect;  // the player's ball after the tap, the ball put (0 = none)
    } steps[] = {
        {Put, 0, 1},   {Tap, 3, 2},    {Tap, 14, 3},  {Put, 0, 4},  {Tap, 3, 0},   {Tap, 5, 2},
        {Remove, 1, 0}, {Tap, 6, 1},   {Put, 0, 5},   {Tap, 7, 6},  {Tap, 8, 7},   {Tap, 9, 8},
        {Tap, 10, 9},  {Put, 0, 10},   {Tap, 11, 0},  {Put, 0, 0},  {Remove, 4, 0}, {Tap, 11, 4},
    };
    BarePlay bare;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.action == Tap ? "tap " : s.action == Put ? "put " : "remove ") << s.n);
        switch (s.action) {
            case Tap:
                giveOrTakeBall(bare.play, s.n);
                EXPECT_EQ(bare.player(s.n).carriedBall, s.expect);
                EXPECT_EQ(bare.player(s.n).look, s.expect ? withBallLook(bare.player(s.n)) : bare.player(s.n).image);
                break;
            case Put: {
                Ball* b = putBallOnRink(bare.play, 400, 400);
                EXPECT_EQ(b ? b->index : 0, s.expect);
                break;
            }
            case Remove: EXPECT_TRUE(takeBallOffRink(bare.play, bare.ball(s.n))); break;
        }
        expectConsistent(bare.play);
    }
    EXPECT_FALSE(takeBallOffRink(bare.play, bare.ball(4))) << "carried, not on the rink";
    giveOrTakeBall(bare.play, 0);
    giveOrTakeBall(bare.play, kPlayers + 1);
    expectConsistent(bare.play);
}

TEST(Possession, ALoadedPlaysCarriersWhomFrameOneLeavesOutLetGo) {
    struct Case {
        const char* name;
        Slot x, visible;
        bool keeps;
    } cases[] = {
        {"on the rink", Slot::number(300), Slot::boolean(true), true},
        {"not visible", Slot::number(300), Slot::boolean(false), false},
        {"at x 0", Slot::number(0), Slot::boolean(true), false},
        {"visible absent", Slot::number(300), Slot(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarePlay bare;
        bare.record(3);
        std::vector<Frame> frames = bare.play.frames;
        frames[0].set(playerBase(4) + player_slot::x, c.x);
        frames[0].set(playerBase(4) + player_slot::visible, c.visible);
        bare.give(4, 2);
        bare.give(5, 3);
        bare.play.currentFrame = 3;
        bare.play.replaceFrames(std::move(frames), "Breakout");
        EXPECT_EQ(bare.play.currentFrame, 1);
        EXPECT_EQ(bare.play.description, "Breakout");
        EXPECT_EQ(bare.player(4).carriedBall, c.keeps ? 2 : 0);
        EXPECT_EQ(bare.player(4).look, c.keeps ? kRedWithBall : kRedPlain);
        EXPECT_EQ(bare.player(5).carriedBall, 3);
    }
}
