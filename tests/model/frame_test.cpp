/*
 * Checks how a play is captured into numbered slots and how a stored frame is applied to the
 * players, balls and pylons. The fixture builds and starts a play, a test edits a copy of frame 1
 * and stores it as frame 2, and showing that frame writes it into the model, whose fields are then
 * compared. The last argument of showFrame is the number of a player being held, who is left
 * alone, or 0 for nobody. Much of what is checked is what a frame must leave untouched, so tests
 * first put values into the model that differ from the frame's.
 */
#include "editor/editor.h"
#include "model/looks.h"
#include "support/model_fixture.h"

using namespace model;
using model_testing::ModelFixture;

namespace {

struct FrameTest : ModelFixture {
    void SetUp() override {
        // Set before build(), so that two pylons are shown; the capture test relies on pylon 1
        // being visible and pylon 3 not.
        ctx.play.pylonsShown = 2;
        build();
        start();
    }
    // Frame 2: a copy of frame 1 with `edit` applied.
    template <class Edit>
    void makeFrame2(Edit edit) {
        // Works on a copy, so frame 1 keeps its values. Cutting the list back to one frame drops
        // an earlier frame 2, which lets a test call this again for its next case.
        Frame f = frame(1);
        edit(f);
        ctx.play.frames.resize(1);
        ctx.play.frames.push_back(f);
    }
    // Offsets count from 1 within a block: the base is the slot just before the block's first.
    void setPlayer(Frame& f, int k, int offset, Slot v) { f.set(playerBase(k) + offset, v); }
    void setBall(Frame& f, int b, int offset, Slot v) { f.set(ballBase(b) + offset, v); }
};

}  // namespace

TEST_F(FrameTest, CaptureLaysOutFiveSlotsPerThing) {
    player(2).carriedBall = 4;
    ball(1).owner = 7;
    Frame f = captureFrame(ctx.play);
    // Five slots each for 22 players and 10 balls make 160, and the pylon blocks take the
    // remaining 50.
    ASSERT_EQ(f.size(), 210);
    int p2 = playerBase(2), b1 = ballBase(1), b2 = ballBase(2), y1 = pylonBase(1);
    EXPECT_EQ(f.get(p2 + 1), Slot::number(0));
    EXPECT_EQ(f.get(p2 + 2), Slot::number(player(2).x));
    EXPECT_EQ(f.get(p2 + 3), Slot::number(player(2).y));
    EXPECT_EQ(f.get(p2 + 4), Slot::number(4));
    EXPECT_EQ(f.get(p2 + 5), Slot::boolean(true));
    EXPECT_EQ(f.get(b1 + 1), Slot::number(0));  // owners are not captured outside flights
    EXPECT_EQ(f.get(b1 + 2), Slot::number(ctx.screen.width() / 2.0));
    EXPECT_EQ(f.get(b1 + 4), Slot::boolean(true));
    EXPECT_EQ(f.get(b2 + 4), Slot::boolean(false));
    EXPECT_EQ(f.get(b2 + 5), Slot::number(0));
    EXPECT_EQ(f.get(y1 + 1), Slot::number(125));
    EXPECT_EQ(f.get(y1 + 2), Slot::number(ctx.screen.height() / 3.0));
    EXPECT_EQ(f.get(y1 + 3), Slot::boolean(true));
    EXPECT_EQ(f.get(pylonBase(3) + 3), Slot::boolean(false));
    EXPECT_EQ(f.get(y1 + 4), Slot::number(0));
}

TEST_F(FrameTest, FlightFrameHolds160SlotsWithTheBallOwners) {
    ball(1).owner = 7;
    // A flight frame ends after the balls, 32 blocks of 5 slots. Slot 161, where the pylons would
    // begin, reads as absent.
    Frame f = captureFlightFrame(ctx.play);
    EXPECT_EQ(f.size(), 160);
    EXPECT_EQ(f.get(ballBase(1) + ball_slot::owner), Slot::number(7));
    EXPECT_EQ(f.get(playerBase(1) + player_slot::x), Slot::number(player(1).x));
    EXPECT_TRUE(f.get(161).isAbsent());
}

TEST_F(FrameTest, APlayerBlockNotOnTheRinkLeavesThePlayerAsHeIs) {
    struct Case {
        const char* name;
        // A block counts as on the rink when visible is true and x is not 0; each case breaks one
        // of these conditions.
        Slot x, visible;
    } cases[] = {
        {"visible false", Slot::number(300), Slot::boolean(false)},
        {"visible absent", Slot::number(300), Slot()},
        {"x 0", Slot::number(0), Slot::boolean(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeFrame2([&](Frame& f) {
            setPlayer(f, 1, player_slot::x, c.x);
            // The ignored block also names a ball, so the checks below show that neither the
            // position nor the ball is taken from it.
            setPlayer(f, 1, player_slot::ball, Slot::number(3));
            setPlayer(f, 1, player_slot::visible, c.visible);
        });
        // 111 differs from the frame's 300 and 0, so an x that was applied by mistake would show.
        player(1).x = 111;
        player(1).visible = true;
        showFrame(ctx.play, 2, 0);
        EXPECT_EQ(player(1).x, 111);
        EXPECT_EQ(player(1).carriedBall, 0);
        EXPECT_EQ(player(1).look, 4);
        EXPECT_TRUE(player(1).visible);
    }
}

TEST_F(FrameTest, APlayerIsMovedAndShownButNeverHidden) {
    player(5).visible = false;
    // Frame 2 keeps frame 1's visible flag for him, so applying it has to show the player who was
    // hidden above.
    makeFrame2([&](Frame& f) { setPlayer(f, 5, player_slot::x, Slot::number(300)); });
    showFrame(ctx.play, 2, 0);
    EXPECT_EQ(player(5).x, 300);
    EXPECT_TRUE(player(5).visible);
}

TEST_F(FrameTest, AnAbsentBallIsHiddenAndKeepsItsOwner) {
    ball(1).owner = 6;
    makeFrame2([&](Frame& f) {
        // The frame names owner 2, but without a position the ball is just hidden, and the 6 set
        // above must survive.
        setBall(f, 1, ball_slot::owner, Slot::number(2));
        setBall(f, 1, ball_slot::x, Slot());
        setBall(f, 1, ball_slot::y, Slot());
    });
    showFrame(ctx.play, 2, 0);
    EXPECT_FALSE(ball(1).visible);
    EXPECT_EQ(ball(1).owner, 6);
}

TEST_F(FrameTest, OnlyFrameOnePlacesThePylons) {
    Pylon& pylon = ctx.play.pylons[0];
    makeFrame2([&](Frame& f) {
        f.set(pylonBase(1) + pylon_slot::x, Slot::number(999));
        f.set(pylonBase(1) + pylon_slot::visible, Slot::boolean(false));
    });
    // Values that match neither frame: after frame 2 they must still stand, and after frame 1 they
    // must be replaced.
    pylon.x = 50;
    pylon.visible = false;
    showFrame(ctx.play, 2, 0);
    EXPECT_EQ(pylon.x, 50);
    EXPECT_FALSE(pylon.visible);
    showFrame(ctx.play, 1, 0);
    EXPECT_EQ(pylon.x, 125);
    EXPECT_TRUE(pylon.visible);
}

TEST_F(FrameTest, AFlyingBallTurnsThreeDegreesEachTimeItsFrameIsApplied) {
    makeFrame2([&](Frame& f) {
        setBall(f, 2, ball_slot::owner, Slot::number(4));
        setBall(f, 2, ball_slot::x, Slot::number(320));
        setBall(f, 2, ball_slot::y, Slot::number(330));
        setBall(f, 2, ball_slot::onRink, Slot::boolean(true));
    });
    // Applied twice on purpose: the turn adds up by 3 degrees each time, giving 6, while the
    // position is set and stays at 320.
    showFrame(ctx.play, 2, 0);
    showFrame(ctx.play, 2, 0);
    EXPECT_EQ(ball(2).rotation, 6);
    EXPECT_EQ(ball(2).owner, 4);
    EXPECT_EQ(ball(2).x, 320);
    EXPECT_TRUE(ball(2).visible);
    showFrame(ctx.play, 1, 0);  // ball 1 has no owner: it does not turn
    EXPECT_EQ(ball(1).rotation, 0);
    // Frame 1 gives ball 2 no owner, so its rotation is neither advanced nor set back.
    EXPECT_EQ(ball(2).rotation, 6);
}

TEST_F(FrameTest, TheHeldPlayerKeepsPositionLookAndBall) {
    makeFrame2([&](Frame& f) {
        // Player 1 is given x 301 and ball 3, player 2 x 302 and ball 4. Holding player 1 must
        // block just his block, so player 2 takes on both values.
        for (int k : {1, 2}) {
            setPlayer(f, k, player_slot::x, Slot::number(300 + k));
            setPlayer(f, k, player_slot::ball, Slot::number(k + 2));
        }
    });
    double x1 = player(1).x;
    showFrame(ctx.play, 2, 1);
    EXPECT_EQ(player(1).x, x1);
    EXPECT_EQ(player(1).carriedBall, 0);
    EXPECT_EQ(player(1).look, 4);
    EXPECT_EQ(player(2).x, 302);
    EXPECT_EQ(player(2).carriedBall, 4);
}

TEST_F(FrameTest, CarriersShowTheWithBallLookWhateverThePlayerStyle) {
    // A style other than the carriers' look, so that players 2 and 13 must switch to their team's
    // look while player 3, without a ball, keeps his own image.
    ctx.settings.playerStyle = 4;
    makeFrame2([&](Frame& f) {
        setPlayer(f, 2, player_slot::ball, Slot::number(3));
        setPlayer(f, 13, player_slot::ball, Slot::number(4));
    });
    showFrame(ctx.play, 2, 0);
    EXPECT_EQ(player(2).look, kRedWithBall);
    EXPECT_EQ(player(13).look, kBlueWithBall);
    EXPECT_EQ(player(3).look, player(3).image);
}

TEST_F(FrameTest, AppliedFramesDrawPlayersInOrderAndBallsAboveThem) {
    // Brings player 1 out of the numbered order, so the check fails unless applying the frame
    // sorts the players again.
    ctx.play.raise(player(1));
    showFrame(ctx.play, 1, 0);
    // The sprite order is read from the scene, which has to be brought up to date with the model
    // first.
    rt.stage().syncScene();
    const view::PlaySprites& sprites = ctx.editor.view.sprites;
    const auto& kids = sprites.player(1)->parent()->children();
    ASSERT_GE(kids.size(), 32u);
    // Later children are drawn on top. The last 32 must be the 22 players followed by the 10
    // balls; whatever else the parent holds lies below them.
    auto top = kids.end() - 32;
    for (int k = 1; k <= 22; ++k) EXPECT_EQ((top++)->get(), sprites.player(k)) << "player " << k;
    for (int b = 1; b <= 10; ++b) EXPECT_EQ((top++)->get(), sprites.ball(b)) << "ball " << b;
}

// A player whom frame 2 leaves out stays on the rink as he was; he keeps a ball the frame
// says nothing of, but lets go of one it puts on the rink or gives to another player.
TEST_F(FrameTest, APlayerLeftOutLetsGoOfABallTheFramePutsElsewhere) {
    struct Case {
        const char* what;
        bool ballOnRink;  // else player 3 carries it in frame 2
        bool frameHasBall;
        int carriedAfter;
    } cases[] = {
        {"the frame puts the ball on the rink", true, true, 0},
        {"the frame gives the ball to player 3", false, true, 0},
        {"the frame has no such ball", false, false, 2},
    };
    for (const Case& c : cases) {
        makeFrame2([&](Frame& f) {
            setPlayer(f, 1, player_slot::visible, Slot::boolean(false));
            // Clears the ball slots of the other players, so that nobody but player 3 can be given
            // ball 2, and he just in the second case.
            for (int k = 2; k <= kPlayers; ++k) setPlayer(f, k, player_slot::ball, Slot::number(0));
            // An absent x is what makes the frame say nothing of ball 2. In the third case player
            // 1 therefore keeps it, and carriedBall stays 2.
            setBall(f, 2, ball_slot::x, c.frameHasBall ? Slot::number(300) : Slot());
            setBall(f, 2, ball_slot::onRink, Slot::boolean(c.ballOnRink));
            if (c.frameHasBall && !c.ballOnRink) setPlayer(f, 3, player_slot::ball, Slot::number(2));
        });
        // Set after the frame is built and before it is shown, so the ball is his in the model but
        // not in the frame.
        player(1).carriedBall = 2;
        const double x = player(1).x;
        showFrame(ctx.play, 2, 0);
        EXPECT_EQ(player(1).carriedBall, c.carriedAfter) << c.what;
        EXPECT_EQ(player(1).x, x) << c.what << ": he stays where he was";
        EXPECT_TRUE(player(1).visible) << c.what;
    }
}
