/*
 * Sends touches to players through the model fixture and checks what they leave in the play's
 * frames, the players, the balls and the editor state. Most tests call start() to make frame 1,
 * fill further frames with appendFrames() and go back with rewind(), which leaves the current
 * frame at 2. A drag then either appends frames at the end of the play or overwrites the later
 * ones. Live players and balls are separate from the slots in the frames, so the tests set up and
 * check both sides.
 */
#include "editor/path_lines.h"
#include "editor/editor.h"
#include "editor/recording.h"
#include "model/looks.h"
#include "support/model_fixture.h"

using namespace model;
using engine::Phase;
using model_testing::ModelFixture;

namespace {

struct RecordingTest : ModelFixture {
    void SetUp() override { build(); }
    // Presses player k and moves the finger by (dx, dy) once; the touch stays down.
    void pressAndMove(int k, double dx, double dy) {
        touch(Phase::Began, player(k).x, player(k).y);
        moveBy(k, dx, dy);
    }
    // The target is relative to where the player stands now, and he follows the finger, so
    // repeated calls add up: ten calls with dx 5 take him 50 px.
    void moveBy(int k, double dx, double dy) { touch(Phase::Moved, player(k).x + dx, player(k).y + dy); }
    void release(int k) { touch(Phase::Ended, player(k).x, player(k).y); }
    // Credits ball b to player k from the given frame to the last. Both sides of the link are
    // written, the ball's owner and the player's ball, and the ball's own place is made absent
    // because a carried ball has none. The live player and ball are left alone.
    void creditBall(int from, int b, int k) {
        for (int n = from; n <= frames(); ++n) {
            ctx.play.frames[n - 1].set(ballBase(b) + ball_slot::owner, Slot::number(k));
            ctx.play.frames[n - 1].set(ballBase(b) + ball_slot::x, Slot());
            ctx.play.frames[n - 1].set(ballBase(b) + ball_slot::y, Slot());
            ctx.play.frames[n - 1].set(playerBase(k) + player_slot::ball, Slot::number(b));
        }
    }
};

}  // namespace

TEST_F(RecordingTest, AStepNeedsFourPixelsOnOneAxis) {
    struct Case {
        double dx, dy;
        bool recorded;
    } cases[] = {{3, 3, false}, {3.9, -3.9, false}, {4, 0, true}, {0, -4, true}, {-4, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // Each case records a play of its own, so the frame counts below do not depend on the case
        // before.
        ctx.play.frames.clear();
        start();
        pressAndMove(1, 10, 0);  // the first step is measured from where the last one was
        ASSERT_EQ(frames(), 2);
        moveBy(1, c.dx, c.dy);
        EXPECT_EQ(frames(), c.recorded ? 3 : 2);
        EXPECT_EQ(ctx.play.currentFrame, frames());
        release(1);
    }
}

TEST_F(RecordingTest, AtTheEndEachStepAppendsOneFrame) {
    start();
    double x0 = player(1).x;
    touch(Phase::Began, player(1).x, player(1).y);
    for (int i = 1; i <= 10; ++i) {
        moveBy(1, 5, 0);
        ASSERT_EQ(frames(), 1 + i);
        ASSERT_EQ(ctx.play.currentFrame, 1 + i);
    }
    release(1);
    // Frame 1 holds the place at Start and frame 11 the place after ten steps, x0 + 50.
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(px(n, 1), x0 + 5 * (n - 1)) << n;
    EXPECT_EQ(carried(11, 1), 0);
    EXPECT_EQ(ctx.editor.focusedPlayer, 1);
}

TEST_F(RecordingTest, ReRecordingAfterARewindOverwritesThePlayersLaterFrames) {
    start();
    appendFrames(20, 2, 3);  // player 2 moves 3 px a frame
    rewind();
    double oldX = px(2, 1);

    pressAndMove(1, 0, 10);
    EXPECT_EQ(ctx.play.currentFrame, 3);
    EXPECT_EQ(frames(), 20);
    // A step writes the player's new place into its own frame and each one after it, so until
    // further steps come he stands still from frame 3 to 20.
    for (int n = 3; n <= 20; ++n) {
        EXPECT_EQ(py(n, 1), player(1).y) << n;
        EXPECT_EQ(playerSlot(n, 1, player_slot::code), 1) << n;
    }
    EXPECT_EQ(px(2, 1), oldX);
    EXPECT_EQ(py(2, 1), player(1).y - 10);
    EXPECT_EQ(player(2).x, px(3, 2));  // the others replay frame 3

    // Seventeen more steps go from frame 3 to 20 over existing frames; only the next one finds no
    // frame left and appends.
    for (int i = 2; i <= 18; ++i) moveBy(1, 0, 5);
    EXPECT_EQ(ctx.play.currentFrame, 20);
    EXPECT_EQ(frames(), 20);
    EXPECT_EQ(player(2).x, px(20, 2));
    moveBy(1, 0, 5);
    EXPECT_EQ(frames(), 21);
    EXPECT_EQ(ctx.play.currentFrame, 21);
    release(1);
}

TEST_F(RecordingTest, ReRecordingWritesTheBlockChoiceIntoFrameOne) {
    start();
    appendFrames(5, 2, 3);
    rewind();
    ctx.editor.block = 2;
    pressAndMove(3, 10, 0);
    // The choice lands in frame 1 although the step itself is recorded from frame 3 on.
    EXPECT_EQ(playerSlot(1, 3, player_slot::code), 2);
    release(3);
}

TEST_F(RecordingTest, ACarrierReRecordingTakesHisBallOutOfTheLaterFrames) {
    // Ball and look are set before start(), so that frame 1 already has him as the carrier.
    player(1).carriedBall = 2;
    showLook(player(1), kRedWithBall);
    start();
    appendFrames(10, 2, 3);
    creditBall(6, 2, 5);  // a later frame gave ball 2 to player 5
    rewind();
    pressAndMove(1, 10, 0);
    // The ball is cleared from the current frame, 2, onwards, while the carrier is credited with
    // it only from the first recorded step, frame 3.
    for (int n = 2; n <= 10; ++n) {
        EXPECT_TRUE(ballSlot(n, 2, ball_slot::x).isAbsent()) << n;
        EXPECT_EQ(ballSlot(n, 2, ball_slot::owner), Slot::number(0)) << n;
        EXPECT_EQ(carried(n, 5), 0) << n;
    }
    for (int n = 3; n <= 10; ++n) EXPECT_EQ(carried(n, 1), 2) << n;
    EXPECT_EQ(ctx.editor.lastBallCarrier, 1);
    release(1);
}

TEST_F(RecordingTest, PickUpFollowsTheBlockCode) {
    struct Case {
        int code;
        bool picksUp;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The case before may have left the ball with the player, and a carrier could not show
        // whether this case picks it up.
        ctx.play.frames.clear();
        player(1).carriedBall = 0;
        showLook(player(1), player(1).image);
        start();
        // This has to follow start(), which creates the frame; the code that decides about the
        // pick-up is read from the play's first frame.
        ctx.play.frames[0].set(playerBase(1) + player_slot::code, Slot::number(c.code));
        putBall(2, player(1).x + 30, player(1).y);
        touch(Phase::Began, player(1).x, player(1).y);
        // Six moves of 5 px cover the 30 px to the ball, so he ends right on it and only the code
        // can keep him from taking it.
        for (int i = 0; i < 6; ++i) moveBy(1, 5, 0);
        release(1);
        EXPECT_EQ(player(1).carriedBall, c.picksUp ? 2 : 0);
        EXPECT_EQ(ball(2).visible, !c.picksUp);
        EXPECT_EQ(carried(frames(), 1), c.picksUp ? 2 : 0);
    }
}

TEST_F(RecordingTest, ThePickUpLookFollowsThePlayerStyle) {
    struct Case {
        // Styles 1 and 2 share one pair of looks and style 4 has its own; 3 and 0 both give the
        // remaining pair.
        int style, red, blue;
    } cases[] = {{1, 1, 21}, {2, 1, 21}, {4, 65, 66}, {3, 62, 64}, {0, 62, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        ctx.settings.playerStyle = c.style;
        // Players 1 to 11 are red and 12 to 22 blue, so these are the first of each team.
        for (int k : {1, 12}) {
            ctx.play.frames.clear();
            player(k).carriedBall = 0;
            showLook(player(k), player(k).image);
            start();
            putBall(3, player(k).x + 5, player(k).y);
            pressAndMove(k, 5, 0);
            EXPECT_EQ(player(k).carriedBall, 3);
            EXPECT_EQ(player(k).look, k == 1 ? c.red : c.blue);
            release(k);
        }
    }
}

TEST_F(RecordingTest, APickUpTakesTheBallFromEveryLaterFrameAndItsLaterOwner) {
    start();
    appendFrames(20, 3, 2);
    creditBall(10, 2, 5);
    rewind();
    putBall(2, player(1).x + 10, player(1).y);
    ctx.editor.lastX = player(1).x;  // the last step was recorded here: the pick-up alone records nothing
    ctx.editor.lastY = player(1).y;
    // 3 px is below the four a step needs, so the current frame stays at 2, yet it brings him
    // within 7 px of the ball, near enough to pick it up.
    pressAndMove(1, 3, 0);
    EXPECT_EQ(ctx.play.currentFrame, 2);
    EXPECT_EQ(player(1).carriedBall, 2);
    EXPECT_FALSE(ball(2).visible);
    for (int n = 3; n <= 20; ++n) {
        EXPECT_TRUE(ballSlot(n, 2, ball_slot::x).isAbsent()) << n;
        EXPECT_TRUE(ballSlot(n, 2, ball_slot::y).isAbsent()) << n;
        EXPECT_EQ(ballSlot(n, 2, ball_slot::onRink), Slot::boolean(false)) << n;
        EXPECT_EQ(ballSlot(n, 2, ball_slot::owner), Slot::number(0)) << n;
        EXPECT_EQ(carried(n, 5), 0) << n;
        EXPECT_EQ(carried(n, 1), 2) << n;
    }
    EXPECT_EQ(ctx.editor.lastBallCarrier, 1);
    release(1);
}

TEST_F(RecordingTest, APlayerDraggedAboveTheTopStaysAtYZero) {
    start();
    touch(Phase::Began, player(1).x, player(1).y);
    // From y 260 the touches ask for 160, 60, -40 and then -100; the last two both end at 0.
    for (int i = 0; i < 4; ++i) touch(Phase::Moved, player(1).x, player(1).y - 100);
    EXPECT_EQ(player(1).y, 0);
    EXPECT_EQ(py(frames(), 1), 0);
    release(1);
}

TEST_F(RecordingTest, OnlyADiagonalMoveCancelsTheLongPress) {
    touch(Phase::Began, player(1).x, player(1).y);
    EXPECT_EQ(ctx.editor.pressedPlayer, 1);
    for (int i = 0; i < 3; ++i) moveBy(1, 5, 0);
    EXPECT_EQ(ctx.editor.pressedPlayer, 1);
    moveBy(1, 0, 5);  // the position before this move differs in x only
    EXPECT_EQ(ctx.editor.pressedPlayer, 1);
    // The position before this move is 15 px right and 5 px down of the press, off on both axes,
    // so the press is cancelled now, however small the move itself is.
    moveBy(1, 1, 1);
    EXPECT_EQ(ctx.editor.pressedPlayer, 0);
    release(1);
    EXPECT_EQ(frames(), 0);  // place mode records nothing
}

TEST_F(RecordingTest, ReleaseInRecordModeSmoothsDrawsThePathAndMayRewind) {
    struct Case {
        const char* name;
        bool autoRewind, showLines, moves;
        // With auto rewind a drag ends at tick 2 but a tap stays at 12; without it, the two steps
        // of the drag append frames 13 and 14.
        int tick;
        std::vector<int> lines;
    } cases[] = {
        {"drag with auto rewind", true, true, true, 2, {1}},
        {"tap with auto rewind", true, true, false, 12, {1}},
        {"drag without lines", false, false, true, 14, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.settings.autoRewind = c.autoRewind;
        ctx.settings.showLines = c.showLines;
        // Dots left from the case before would otherwise be counted in this one.
        editor::clearPathLines(ctx.editor);
        ctx.play.frames.clear();
        start();
        double x1 = player(1).x;
        appendFrames(12, 1, 10);
        ctx.play.frames[5].set(playerBase(1) + player_slot::x, Slot::number(0));  // frame 6: a gap in the path
        ctx.play.currentFrame = 12;
        if (c.moves)
            drag(1, 5, 0, 2);
        else
            tapPlayer(1);
        EXPECT_EQ(ctx.play.currentFrame, c.tick);
        // Player 1's path, drawn from where frame 1 has him.
        std::vector<int> drawn;
        for (const auto& l : ctx.editor.view.drawnLines)
            if (l.kind == view::DrawnLine::Kind::Dot && l.x1 == px(1, 1) && l.y1 == py(1, 1)) drawn.push_back(1);
        EXPECT_EQ(drawn, c.lines);
        // Averaging with the 0 in frame 6 would drag this place far to the left, so a frame next
        // to a gap keeps its value.
        EXPECT_EQ(px(5, 1), x1 + 40);  // its neighbour frame 6 is 0
        EXPECT_EQ(px(6, 1), x1 + 50);  // the gap takes the midpoint of frames 5 and 7
        if (c.autoRewind && c.moves) {
            // Rewinding also puts the live player back at his place in frame 1, not just the tick.
            EXPECT_EQ(player(1).x, x1);
        }
    }
}

TEST_F(RecordingTest, PlaceModeReleaseRecordsAndSmoothsNothing) {
    drag(1, 5, 5, 8);
    EXPECT_EQ(frames(), 0);
    EXPECT_TRUE(ctx.editor.view.drawnLines.empty());
    EXPECT_EQ(player(1).x, 467 + 40);
}

TEST_F(RecordingTest, TouchesGoThroughWhileDrawingOrWhileABallFlies) {
    // The rectangle covers the whole screen beneath the players and counts the touches that no
    // player takes.
    auto* below = ctx.editor.scene->add<engine::Rect>(2000, 2000);
    below->toBack();
    int reached = 0;
    below->setTouchListener([&](const engine::TouchEvent&) { return ++reached, true; });
    struct Case {
        bool scribble, ballinmotion;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        reached = 0;
        ctx.editor.drawingOn = c.scribble;
        // A default flight is enough, since its mere presence makes the players let touches
        // through.
        if (c.ballinmotion) ctx.editor.flight = model::BallFlight{};
        else ctx.editor.flight.reset();
        drag(1, 5, 5, 3);
        // One press, three moves and one release.
        EXPECT_EQ(reached, 5);
        EXPECT_EQ(player(1).x, 467);
        EXPECT_EQ(ctx.editor.pressedPlayer, 0);
    }
}

TEST_F(RecordingTest, TouchingAPlayerStopsPlayback) {
    start();
    int fired = 0;
    ctx.editor.playbackTimer = rt.every(50, 0, [&](const engine::TimerEvent&) { ++fired; });
    touch(Phase::Began, player(1).x, player(1).y);
    EXPECT_EQ(ctx.editor.playbackTimer, 0u);
    // Long enough for a 50 ms timer to fire several times, had the touch only cleared the id and
    // left the timer running.
    runFor(200);
    EXPECT_EQ(fired, 0);
    release(1);
}

TEST_F(RecordingTest, MovesWhileAWindowIsOpenDoNothing) {
    start();
    touch(Phase::Began, player(1).x, player(1).y);
    // The window opens after the press, so this covers a touch that already holds a player.
    ctx.modal.windowOpen = true;
    moveBy(1, 20, 20);
    EXPECT_EQ(player(1).x, 467);
    EXPECT_EQ(frames(), 1);
    release(1);
}
