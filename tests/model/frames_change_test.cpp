// A change's fingerprint of what it exchanges: it must see any change to those slots and
// frames or to the frames' count, whichever side the change is on, and nothing else.
#include <gtest/gtest.h>

#include <cmath>

#include "model/frames_change.h"

using model::Frame;
using model::FramesChange;
using model::Slot;

namespace {

std::vector<Frame> play(int frames) {
    std::vector<Frame> f(static_cast<std::size_t>(frames), Frame(model::kFrameSlots));
    for (int i = 0; i < frames; ++i) f[std::size_t(i)].set(2, Slot::number(i));
    return f;
}

struct Place {
    int frame = -1, slot = 2;  // frame -1: none
};

struct Edit {
    const char* what;
    void (*apply)(std::vector<Frame>&);
    Place exchangedAfter, exchangedBefore;  // a slot the change exchanges on each side
};

// Edits of frames 0 to 99.
const Edit kEdits[] = {
    {"a slot changed", [](std::vector<Frame>& f) { f[50].set(7, Slot::number(3)); }, {50, 7}, {50, 7}},
    {"slots of three frames",
     [](std::vector<Frame>& f) { for (int i = 50; i < 53; ++i) f[std::size_t(i)].set(3, Slot::boolean(true)); }, {52, 3}, {51, 3}},
    {"a frame resized", [](std::vector<Frame>& f) { f[50] = Frame(model::kFlightFrameSlots); }, {50, 9}, {50, 200}},
    {"frames appended", [](std::vector<Frame>& f) { f.insert(f.end(), 5, Frame(model::kFrameSlots)); }, {102, 2}, {}},
    {"frames cut", [](std::vector<Frame>& f) { f.resize(60); }, {}, {70, 2}},
};

// The frames with a slot set to -0 (equal to 0 as a number, not bit for bit) where it held 0.
std::vector<Frame> changedAt(std::vector<Frame> frames, Place at) {
    Frame& f = frames[std::size_t(at.frame)];
    f.set(at.slot, f.get(at.slot).num() == 0 && !std::signbit(f.get(at.slot).num()) ? Slot::number(-0.0) : Slot::number(0));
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
        EXPECT_EQ(change.fingerprint(changedAt(frames, {10, 2})), after) << "a frame the change never touched";
        EXPECT_EQ(change.fingerprint(changedAt(frames, {51, 150})), after) << "a slot it did not exchange";
        if (e.exchangedAfter.frame >= 0) {
            EXPECT_NE(change.fingerprint(changedAt(frames, e.exchangedAfter)), after);
        }
        std::vector<Frame> longer = frames;
        longer.push_back(Frame(model::kFrameSlots));
        EXPECT_NE(change.fingerprint(longer), after) << "one more frame";

        change.swap(frames);
        EXPECT_EQ(frames, before) << "taken back";
        const std::uint64_t back = change.fingerprint(frames);
        if (e.exchangedBefore.frame >= 0) {
            EXPECT_NE(change.fingerprint(changedAt(frames, e.exchangedBefore)), back);
        }
        EXPECT_EQ(change.fingerprint(changedAt(frames, {10, 2})), back) << "untouched on the other side too";
        change.swap(frames);
        EXPECT_EQ(change.fingerprint(frames), after) << "made again";
    }
}
