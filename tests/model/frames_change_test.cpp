// A change's fingerprint of the frames it touches: it must see any change to those frames or
// to their count, whichever side the change is on, and nothing of the frames it never touched.
#include <gtest/gtest.h>

#include "model/frames_change.h"

using model::Frame;
using model::FramesChange;
using model::Slot;

namespace {

std::vector<Frame> play(int frames) {
    std::vector<Frame> f(std::size_t(frames), Frame(model::kFrameSlots));
    for (int i = 0; i < frames; ++i) f[std::size_t(i)].set(2, Slot::number(i));
    return f;
}

struct Edit {
    const char* what;
    void (*apply)(std::vector<Frame>&);
    int touchedAfter, touchedBefore;  // a frame the change touches on each side; -1 for none
};

// Edits of frames 0 to 99.
const Edit kEdits[] = {
    {"a slot changed", [](std::vector<Frame>& f) { f[50].set(7, Slot::number(3)); }, 50, 50},
    {"slots of three frames",
     [](std::vector<Frame>& f) { for (int i = 50; i < 53; ++i) f[std::size_t(i)].set(3, Slot::boolean(true)); }, 52, 51},
    {"a frame resized", [](std::vector<Frame>& f) { f[50] = Frame(model::kFlightFrameSlots); }, 50, 50},
    {"frames appended", [](std::vector<Frame>& f) { f.insert(f.end(), 5, Frame(model::kFrameSlots)); }, 102, -1},
    {"frames cut", [](std::vector<Frame>& f) { f.resize(60); }, -1, 70},
};

// The frames with slot 2 of frame f (if any) changed to -0: equal as a number, not bit for bit.
std::vector<Frame> withChangedFrame(std::vector<Frame> frames, int f) {
    if (f >= 0) frames[std::size_t(f)].set(2, Slot::number(-0.0));
    return frames;
}

}  // namespace

TEST(FramesChangeFingerprint, SeesTheTouchedFramesOnEitherSideAndNothingElse) {
    for (const Edit& e : kEdits) {
        SCOPED_TRACE(e.what);
        const std::vector<Frame> before = play(100);
        std::vector<Frame> frames = before;
        e.apply(frames);
        FramesChange change = FramesChange::between(std::vector<Frame>(before), frames);
        const std::uint64_t after = change.fingerprint(frames);

        EXPECT_EQ(change.fingerprint(withChangedFrame(frames, 10)), after) << "a frame the change never touched";
        if (e.touchedAfter >= 0) {
            EXPECT_NE(change.fingerprint(withChangedFrame(frames, e.touchedAfter)), after);
        }
        std::vector<Frame> longer = frames;
        longer.push_back(Frame(model::kFrameSlots));
        EXPECT_NE(change.fingerprint(longer), after) << "one more frame";

        change.swap(frames);
        EXPECT_EQ(frames, before) << "taken back";
        const std::uint64_t back = change.fingerprint(frames);
        if (e.touchedBefore >= 0) {
            EXPECT_NE(change.fingerprint(withChangedFrame(frames, e.touchedBefore)), back);
        }
        EXPECT_EQ(change.fingerprint(withChangedFrame(frames, 10)), back) << "untouched on the other side too";
        change.swap(frames);
        EXPECT_EQ(change.fingerprint(frames), after) << "made again";
    }
}
