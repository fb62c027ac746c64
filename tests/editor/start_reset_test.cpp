/*
 * Checks the steps between place mode and record mode: startRecording, reset and resetPlayers. The
 * tests arrange players and balls through the fixture, make the call, then read the shared
 * context, the recorded frames and the scene. Start gives the carried balls their numbers and
 * records frame 1; Reset goes back to place mode showing that frame; resetPlayers empties the play
 * altogether. Several tests dirty the state beforehand, so that a field the call leaves untouched
 * shows up.
 */
#include <set>

#include "editor/editor.h"
#include "editor/spawn.h"
#include "model/looks.h"
#include "support/model_fixture.h"

using namespace model;
using namespace editor;
using model_testing::ModelFixture;

namespace {

struct StartResetTest : ModelFixture {
    void SetUp() override { build(); }

    // The place-mode layout: these balls on the rink, these players showing the with-ball look.
    void layout(const std::vector<int>& rink, const std::vector<int>& carriers, int balltotal) {
        // Everything is cleared first because the cases of one test share the fixture: balls and
        // carriers of the case before would otherwise still count.
        for (Ball& b : ctx.play.balls) b.visible = false;
        for (int b : rink) ball(b).visible = true;
        for (Player& p : ctx.play.players) {
            p.carriedBall = 0;
            showLook(p, p.image);
        }
        for (int k : carriers) {
            // Only a placeholder: all carriers hold ball 1 until Start hands out separate numbers.
            player(k).carriedBall = 1;
            showLook(player(k), withBallLook(player(k)));
        }
        // Set apart from the layout and free to disagree with it, since Start counts on from this
        // value when it picks numbers.
        ctx.play.ballsInPlay = balltotal;
    }
};

}  // namespace

// The expected numbers follow one rule: the next number after balltotal, if it is at most 10 and
// free, otherwise the lowest free one. With balltotal 6 and ball 1 on the rink, five carriers get
// 7, 8, 9, 10 and then 2. With balltotal 1 and balls 1 and 2 on the rink, 2 is taken, so the
// carriers get 3 and 4.
TEST_F(StartResetTest, StartGivesEveryCarrierABallNumberOfHisOwn) {
    struct Case {
        const char* name;
        std::vector<int> rink, carriers;
        int balltotal;
        std::vector<int> numbers;
        int last;
    } cases[] = {
        {"counted on from balltotal", {1}, {3}, 2, {3}, 3},
        {"counting on would pass 10", {1}, {1, 2, 3, 4, 5}, 6, {7, 8, 9, 10, 2}, 5},
        {"counting on would hit a ball on the rink", {2, 3}, {4}, 2, {1}, 4},
        {"a number taken instead is not handed out twice", {1, 2}, {4, 5}, 1, {3, 4}, 5},
        {"team order, blue after red", {}, {2, 13}, 2, {3, 4}, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layout(c.rink, c.carriers, c.balltotal);
        startRecording(ctx.editor);
        ASSERT_EQ(frames(), 1);
        // Frame 1 is already recorded, so the current frame is the one to record next.
        EXPECT_EQ(ctx.play.currentFrame, 2);
        // Seeded with the rink balls, so the insert below fails for a number that lies on the rink
        // as well as for one given twice.
        std::set<int> seen(c.rink.begin(), c.rink.end());
        for (size_t i = 0; i < c.carriers.size(); ++i) {
            int k = c.carriers[i];
            EXPECT_EQ(player(k).carriedBall, c.numbers[i]) << "player " << k;
            EXPECT_EQ(carried(1, k), c.numbers[i]) << "player " << k;
            EXPECT_TRUE(seen.insert(player(k).carriedBall).second) << "ball " << player(k).carriedBall << " twice";
        }
        for (int b : c.rink) EXPECT_EQ(ballSlot(1, b, ball_slot::onRink), Slot::boolean(true));
        // Counted from the layout, not carried over: in the fourth case 1 goes in and 2 + 2 = 4
        // comes out.
        EXPECT_EQ(ctx.play.ballsInPlay, int(c.rink.size() + c.carriers.size()));
        EXPECT_EQ(ctx.editor.lastBallCarrier, c.last);
    }
}

TEST_F(StartResetTest, HiddenPlayersAreNotCarriers) {
    layout({1}, {}, 1);
    // Only the look says he has a ball; his carriedBall is 0 from layout. Start must neither
    // number nor count him.
    showLook(player(9), kRedWithBall);
    startRecording(ctx.editor);
    EXPECT_EQ(player(9).carriedBall, 0);
    EXPECT_EQ(ctx.play.ballsInPlay, 1);
}

TEST_F(StartResetTest, TheExampleLayoutGivesPlayerThreeBallThree) {
    tapPlayer(3);
    ASSERT_EQ(player(3).carriedBall, 2);
    ASSERT_EQ(ctx.play.ballsInPlay, 2);
    // Player 3 already holds ball 2, yet Start numbers him afresh: counting on from 2 balls in
    // play gives 3.
    startRecording(ctx.editor);
    EXPECT_EQ(player(3).carriedBall, 3);
    EXPECT_EQ(carried(1, 3), 3);
    EXPECT_EQ(ballSlot(1, 1, ball_slot::onRink), Slot::boolean(true));
    EXPECT_EQ(ballSlot(1, 3, ball_slot::onRink), Slot::boolean(false));
    EXPECT_EQ(ctx.play.currentFrame, 2);
}

TEST_F(StartResetTest, StartEntersRecordModeAndHoldsPlayerTapsFor100Ms) {
    ctx.modal.windowOpening = true;
    startRecording(ctx.editor);
    EXPECT_FALSE(ctx.editor.inPlaceMode);
    EXPECT_FALSE(ctx.modal.windowOpening);
    for (Ball& b : ctx.play.balls) EXPECT_FALSE(ctx.editor.ballGestures[size_t(b.index)]) << b.index;
    EXPECT_TRUE(ctx.modal.menuPressed);
    // Falls while menuPressed is still set, so the focus must not change; the same tap after the
    // wait does change it.
    tapPlayer(2);
    EXPECT_EQ(ctx.editor.focusedPlayer, 0);
    runFor(120);
    EXPECT_FALSE(ctx.modal.menuPressed);
    tapPlayer(2);
    EXPECT_EQ(ctx.editor.focusedPlayer, 2);
}

TEST_F(StartResetTest, ResetKeepsAndShowsFrameOneAndRecountsTheBalls) {
    // The drag below takes player 1 right by 29 steps of 5, so a ball 50 ahead lies on his path.
    ball(1).x = player(1).x + 50;
    ball(1).y = player(1).y;
    tapPlayer(3);
    start();
    // Read after Start, which renumbers; Reset must keep this number.
    int ballOf3 = player(3).carriedBall;
    drag(1, 5, 0, 29);
    ASSERT_EQ(frames(), 30);
    ASSERT_GT(player(1).carriedBall, 0);  // picked up ball 1 on the way
    ctx.editor.drawingOn = true;
    ctx.editor.block = 1;
    ctx.play.description = "Breakout left";
    ctx.editor.formationIndex = 2;
    ctx.editor.playbackTimer = rt.every(50, 0, [](const engine::TimerEvent&) {});
    ctx.play.ballsInPlay = 7;  // whatever record mode left: Reset counts anew
    ASSERT_FALSE(ctx.editor.view.drawnLines.empty());
    reset(ctx.editor);
    EXPECT_EQ(frames(), 1);
    EXPECT_EQ(ctx.play.currentFrame, 1);
    EXPECT_TRUE(ctx.editor.inPlaceMode);
    EXPECT_EQ(player(1).x, 467);
    EXPECT_EQ(player(1).carriedBall, 0);
    EXPECT_EQ(player(1).look, player(1).image);
    EXPECT_TRUE(ball(1).visible);
    EXPECT_TRUE(ctx.editor.ballGestures[1]);
    EXPECT_FALSE(ctx.editor.ballGestures[2]);
    EXPECT_EQ(player(3).carriedBall, ballOf3);
    // Ball 1 is back on the rink and player 3 still carries his, which makes 2.
    EXPECT_EQ(ctx.play.ballsInPlay, 2);
    EXPECT_EQ(ctx.play.description, "");
    EXPECT_FALSE(ctx.editor.drawingOn);
    EXPECT_EQ(ctx.editor.block, 0);
    EXPECT_EQ(ctx.editor.formationIndex, 0);
    EXPECT_EQ(ctx.editor.playbackTimer, 0u);
    EXPECT_TRUE(ctx.editor.view.drawnLines.empty());
}

TEST_F(StartResetTest, ResetInPlaceModeLeavesTheLayout) {
    start();
    reset(ctx.editor);
    ctx.editor.drawingOn = true;
    drag(2, 5, 5, 4);
    double x = player(2).x;
    reset(ctx.editor);
    EXPECT_EQ(player(2).x, x);
    EXPECT_FALSE(ctx.editor.drawingOn);
    EXPECT_EQ(frames(), 1);
}

TEST_F(StartResetTest, ResetPlayersLeavesNoPlayAndNoPlayers) {
    ctx.play.pylonsShown = 4;
    addPylons(ctx.editor);
    tapPlayer(3);
    start();
    drag(1, 5, 0, 10);
    ctx.modal.windowOpening = true;
    ctx.editor.lastFlightWasPass = true;
    ASSERT_FALSE(ctx.editor.view.drawnLines.empty());

    resetPlayers(ctx.editor);
    EXPECT_TRUE(ctx.play.frames.empty());
    EXPECT_TRUE(ctx.play.players.empty());
    // The scene holds its own children, so an empty players vector alone would not prove the
    // players are off the screen.
    for (const auto& c : ctx.editor.scene->children()) EXPECT_EQ(dynamic_cast<Player*>(c.get()), nullptr);
    for (Ball& b : ctx.play.balls) {
        EXPECT_FALSE(b.visible) << b.index;
        EXPECT_FALSE(ctx.editor.ballGestures[size_t(b.index)]) << b.index;
        EXPECT_EQ(b.owner, 0);
    }
    for (Pylon& p : ctx.play.pylons) EXPECT_FALSE(p.visible) << p.index;
    EXPECT_EQ(ctx.play.currentFrame, 1);
    EXPECT_EQ(ctx.editor.lastBallCarrier, 1);
    EXPECT_EQ(ctx.editor.focusedPlayer, 0);
    EXPECT_EQ(ctx.play.ballsInPlay, 0);
    EXPECT_FALSE(ctx.editor.lastFlightWasPass);
    EXPECT_FALSE(ctx.modal.windowOpening);
    EXPECT_EQ(ctx.editor.lastX, 0);
    EXPECT_EQ(ctx.editor.lastY, 0);
    EXPECT_TRUE(ctx.editor.view.drawnLines.empty());
}
