/*
 * Checks that a FramesChange built from two states of a play's frames can turn either state into
 * the other. Each case edits a copy of numbered frames, builds the change from the states before
 * and after, then swaps twice: the first swap must bring back the old frames, the second the
 * edited ones. Two smaller tests pin that equal states give an empty change and that a one-slot
 * edit takes little memory.
 */
#include "model/frames_change.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using model::Frame;
using model::Slot;

// n frames of `size` slots, slot s of frame f holding f * 1000 + s.
std::vector<Frame> framesOf(int n, int size = model::kFrameSlots) {
    std::vector<Frame> frames;
    for (int f = 1; f <= n; ++f) {
        Frame frame(size);
        // Slots and frame numbers count from 1, so slot 7 of frame 2 holds 2007 and a value put
        // back in the wrong place shows up.
        for (int s = 1; s <= size; ++s) frame.set(s, Slot::number(f * 1000 + s));
        frames.push_back(frame);
    }
    return frames;
}

// Frames the same bit for bit (0 and -0 apart).
bool sameBits(const std::vector<Frame>& a, const std::vector<Frame>& b) {
    if (a.size() != b.size()) return false;
    for (size_t f = 0; f < a.size(); ++f) {
        if (a[f].slots.size() != b[f].slots.size()) return false;
        for (size_t s = 0; s < a[f].slots.size(); ++s)
            if (std::bit_cast<std::uint64_t>(a[f].slots[s]) != std::bit_cast<std::uint64_t>(b[f].slots[s])) return false;
    }
    return true;
}

TEST(FramesChangeSwap, SwapTakesEachChangeBackAndMakesItAgain) {
    struct Case {
        const char* label;
        std::function<void(std::vector<Frame>&)> change;
    } cases[] = {
        {"one slot", [](auto& f) { f[1].set(7, Slot::number(-1)); }},
        {"slots far apart", [](auto& f) { f[0].set(1, Slot()); f[0].set(200, Slot::boolean(true)); }},
        {"frames appended", [](auto& f) { auto more = framesOf(3); f.insert(f.end(), more.begin(), more.end()); }},
        {"frames cut", [](auto& f) { f.resize(2); }},
        {"every frame cut", [](auto& f) { f.clear(); }},
        {"a frame of flight slots", [](auto& f) { f[2] = Frame(model::kFlightFrameSlots); }},
        {"0 becomes -0", [](auto& f) { f[0].set(3, Slot::number(0)); f[0].set(4, Slot::number(-0.0)); }},
        {"slots and a cut", [](auto& f) { f[0].set(5, Slot::boolean(false)); f.pop_back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<Frame> before = framesOf(4);
        std::vector<Frame> frames = before;
        c.change(frames);
        const std::vector<Frame> after = frames;
        // between takes this copy by move, so before stays whole for the comparison below.
        auto copy = before;
        model::FramesChange change = model::FramesChange::between(std::move(copy), frames);
        EXPECT_FALSE(change.empty());
        change.swap(frames);
        EXPECT_TRUE(sameBits(frames, before));
        // The first swap left the edited side in the change, which is what lets the same call make
        // the edit again.
        change.swap(frames);
        EXPECT_TRUE(sameBits(frames, after));
    }
}

TEST(FramesChangeSwap, TheSameFramesMakeAnEmptyChange) {
    auto frames = framesOf(3);
    auto copy = frames;
    model::FramesChange change = model::FramesChange::between(std::move(copy), frames);
    EXPECT_TRUE(change.empty());
    change.swap(frames);
    EXPECT_EQ(frames, framesOf(3));
}

TEST(FramesChangeSwap, OneSlotChangedKeepsFarLessThanTheFrames) {
    auto frames = framesOf(200);
    auto before = frames;
    frames[150].set(42, Slot::number(1));
    model::FramesChange change = model::FramesChange::between(std::move(before), frames);
    // A slot is 8 bytes, as the bit_cast above requires, so the bound leaves room for fewer than
    // 125 of them.
    EXPECT_LT(change.bytes(), 1000u);
}

}  // namespace
