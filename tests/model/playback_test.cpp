// Playback, the step commands and Delete Last Frame on a bare play: where each leaves the
// current frame, which frame it shows, and when it reports the end.
#include <gtest/gtest.h>

#include "model/frame_apply.h"
#include "model/playback.h"
#include "support/bare_play.h"

using namespace model;
using model_testing::BarePlay;

namespace {

enum class Op { BeginPlayback, ShowNext, StepBack, StepForward, DeleteLast };

// One row is a play's state, a command and the state it must leave. Both the current and the shown
// frame matter: a step forward with current frame 2 arrives at frame 2 when frame 1 is on the
// rink, but stays at 9 when the last frame, 9, is.
struct Case {
    const char* name;
    Op op;
    int frames, current;
    int shownBefore;  // the frame on the rink before it
    // Stepping back to frame 1 and deleting a frame both leave the current frame at 2, not at the
    // frame shown.
    int currentAfter, framesAfter;
    int shown;      // frame on the rink after it, 0 = none shown
    bool result;    // what ShowNext and StepBack answer
};

}  // namespace

TEST(Playback, EachCommandMovesTheCurrentFrameAndShowsWhereItArrives) {
    const Case cases[] = {
        {"Play inside the play goes on from there", Op::BeginPlayback, 10, 4, 4, 4, 10, 0, false},
        {"Play at the last frame begins again", Op::BeginPlayback, 10, 10, 10, 1, 10, 0, false},
        {"Play past the end begins again", Op::BeginPlayback, 10, 11, 10, 1, 10, 0, false},
        {"next frame", Op::ShowNext, 10, 4, 4, 5, 10, 5, true},
        {"next frame up to the last", Op::ShowNext, 10, 9, 9, 10, 10, 10, true},
        {"playback ends at the last frame", Op::ShowNext, 10, 10, 10, 10, 10, 0, false},
        {"playback ends past the end, on the last frame", Op::ShowNext, 10, 12, 10, 10, 10, 0, false},
        {"step back", Op::StepBack, 10, 5, 5, 4, 10, 4, false},
        {"step back to frame 1 rewinds", Op::StepBack, 10, 2, 2, 2, 10, 1, true},
        {"step back at frame 1 rewinds", Op::StepBack, 10, 1, 1, 2, 10, 1, true},
        {"step forward", Op::StepForward, 10, 5, 5, 6, 10, 6, false},
        {"step forward stays at the last frame", Op::StepForward, 10, 10, 10, 10, 10, 10, false},
        {"step forward past the end shows the last frame", Op::StepForward, 10, 12, 10, 10, 10, 10, false},
        {"after Rewind Play begins at frame 1, so that frame 2 shows first", Op::BeginPlayback, 10, 2, 1, 1, 10, 0, false},
        {"after Rewind a step forward shows frame 2", Op::StepForward, 10, 2, 1, 2, 10, 2, false},
        {"after Rewind a step back stays on frame 1", Op::StepBack, 10, 2, 1, 2, 10, 1, true},
        {"after a delete a step forward stays on the last frame", Op::StepForward, 9, 2, 9, 9, 9, 9, false},
        {"delete the last frame", Op::DeleteLast, 10, 10, 10, 2, 9, 9, false},
        {"delete the last frame from inside the play", Op::DeleteLast, 10, 4, 4, 2, 9, 9, false},
        {"delete down to the shortest play", Op::DeleteLast, 3, 3, 3, 2, 2, 2, false},
        {"the shortest play keeps its frames", Op::DeleteLast, 2, 2, 2, 2, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new play for each row, so no row sees frames deleted or a current frame moved by an
        // earlier one.
        BarePlay bare;
        bare.record(c.frames);
        bare.play.currentFrame = c.current;
        showFrame(bare.play, 1, 0);
        // Set by hand after showFrame, so a row can pair a shown frame with a different current
        // frame, such as 9 with 2.
        bare.play.shownFrame = c.shownBefore;
        bare.player(22).x = 0;  // a frame shown puts him back on his recorded place
        // Commands whose answer is not taken leave this false, which is why their rows say false.
        bool result = false;
        switch (c.op) {
            case Op::BeginPlayback: beginPlayback(bare.play); break;
            case Op::ShowNext: result = showNextFrame(bare.play); break;
            case Op::StepBack: result = stepBack(bare.play); break;
            case Op::StepForward: stepForward(bare.play); break;
            case Op::DeleteLast: deleteLastFrame(bare.play); break;
        }
        EXPECT_EQ(bare.play.currentFrame, c.currentAfter);
        // Rows with shown 0 claim nothing about shownFrame; for them the check on player 22 below
        // tells that no frame was applied.
        if (c.shown > 0) {
            EXPECT_EQ(bare.play.shownFrame, c.shown);
        }
        EXPECT_EQ(bare.frames(), c.framesAfter);
        EXPECT_EQ(result, c.result);
        if (c.shown > 0) {
            EXPECT_EQ(bare.shown(), c.shown);
        } else {
            EXPECT_EQ(bare.player(22).x, 0) << "no frame shown";
        }
    }
}

TEST(Playback, PlayingThroughShowsEveryLaterFrameOnceAndEnds) {
    BarePlay bare;
    bare.record(6);
    beginPlayback(bare.play);
    // Playback begins on frame 1, so that frame is not among those showNextFrame brings: 6 frames
    // give 5 answers of true, then false.
    std::vector<int> seen;
    while (showNextFrame(bare.play)) seen.push_back(bare.shown());
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6}));
    // The call that answered false leaves the current frame on the last one, not past it.
    EXPECT_EQ(bare.play.currentFrame, 6);
}

TEST(Playback, AfterRewindPlaybackShowsFrameTwoFirst) {
    BarePlay bare;
    bare.record(6);
    bare.play.rewind();
    ASSERT_EQ(bare.play.shownFrame, 1);
    ASSERT_EQ(bare.play.currentFrame, 2) << "recording after Rewind goes on from frame 2";
    // The current frame is 2 here; beginPlayback has to go back to 1, the frame shown, or the
    // first showNextFrame would bring frame 3 and skip frame 2.
    beginPlayback(bare.play);
    std::vector<int> seen;
    while (showNextFrame(bare.play)) seen.push_back(bare.shown());
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6}));
}
