/*
 * Keeps the difference between two versions of a play's frames and exchanges it in place. Building
 * it compares the versions frame by frame and stores the older side; a swap trades that side for
 * what the play holds, so a second swap restores the first state. The stored indexes fit only
 * these two versions, which is why the fingerprint hashes the same places the swap touches.
 */
#include "model/frames_change.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace model {

namespace {

// Slots the same bit for bit (the Slot equality takes 0 and -0 for one number).
bool same(Slot a, Slot b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Two runs closer than this many equal slots are kept as one: a run's head costs as much.
constexpr std::size_t kJoinGap = 2;

std::size_t frameBytes(const Frame& f) { return sizeof(Frame) + f.slots.capacity() * sizeof(Slot); }

}  // namespace

// Both frames must have the same number of slots, as `after` is indexed up to the size of
// `before`.
void FramesChange::addRuns(std::uint32_t f, const Frame& before, const Frame& after) {
    const std::size_t n = before.slots.size();
    std::size_t s = 0;
    while (s < n) {
        if (same(before.slots[s], after.slots[s])) {
            ++s;
            continue;
        }
        std::size_t end = s + 1, lastDiff = s;
        // Differences at 3 and 5 give one run of 3 slots, since end - lastDiff is 2 at slot 5.
        // With differences at 3 and 6 the scan stops at 6, where it is 3, and a second run starts
        // there.
        while (end < n && end - lastDiff <= kJoinGap) {
            if (!same(before.slots[end], after.slots[end])) lastDiff = end;
            ++end;
        }
        end = lastDiff + 1;
        runs_.push_back({f, std::uint16_t(s), std::uint16_t(end - s), std::uint32_t(values_.size())});
        values_.insert(values_.end(), before.slots.begin() + std::ptrdiff_t(s), before.slots.begin() + std::ptrdiff_t(end));
        s = end;
    }
}

FramesChange FramesChange::between(std::vector<Frame>&& before, const std::vector<Frame>& after) {
    FramesChange c;
    c.sharedCount_ = std::min(before.size(), after.size());
    c.sameCount_ = before.size() == after.size();
    for (std::size_t f = 0; f < c.sharedCount_; ++f) {
        // Runs need slots that pair up, so a frame of another size is kept whole.
        if (before[f].slots.size() != after[f].slots.size())
            c.resized_.push_back({std::uint32_t(f), std::move(before[f])});
        else
            c.addRuns(std::uint32_t(f), before[f], after[f]);
    }
    c.tail_.assign(std::make_move_iterator(before.begin() + std::ptrdiff_t(c.sharedCount_)),
                   std::make_move_iterator(before.end()));
    c.runs_.shrink_to_fit();
    c.values_.shrink_to_fit();
    return c;
}

void FramesChange::swap(std::vector<Frame>& frames) {
    // Runs and resized frames index only shared frames, and a swapped run keeps its length, so the
    // same indexes serve the next swap.
    for (const Run& r : runs_)
        std::swap_ranges(values_.begin() + r.value, values_.begin() + r.value + r.count,
                         frames[r.frame].slots.begin() + r.slot);
    for (Resized& r : resized_) std::swap(r.other, frames[r.frame]);
    // The frames past the shared ones change places too.
    std::vector<Frame> ours(std::make_move_iterator(frames.begin() + std::ptrdiff_t(sharedCount_)),
                            std::make_move_iterator(frames.end()));
    // This drops only frames already moved out into `ours`. For a change from 5 frames to 7, the
    // first swap leaves 5 and puts 2 in tail_, and the next gives 7 again.
    frames.resize(sharedCount_);
    frames.insert(frames.end(), std::make_move_iterator(tail_.begin()), std::make_move_iterator(tail_.end()));
    tail_ = std::move(ours);
}

std::size_t FramesChange::bytes() const {
    std::size_t n = sizeof(*this) + runs_.capacity() * sizeof(Run) + values_.capacity() * sizeof(Slot) +
                    tail_.capacity() * sizeof(Frame) + resized_.capacity() * sizeof(Resized);
    // The capacities above already count the Frame objects themselves, so only their slots are
    // added.
    for (const Frame& f : tail_) n += frameBytes(f) - sizeof(Frame);
    for (const Resized& r : resized_) n += frameBytes(r.other) - sizeof(Frame);
    return n;
}

namespace {

// Four lanes of FNV-1a over the slots' bits, so that the multiplications overlap.
class SlotHash {
public:
    explicit SlotHash(std::size_t frames) : lane_{kOffset ^ frames, 1, 2, 3} {}
    // Slots [first, first + n) of frame f.
    void add(std::size_t f, std::size_t first, std::size_t n, const Slot* slots) {
        // The place and length go in first, so that equal values at another frame or slot feed the
        // hash differently.
        lane_[0] = (((lane_[0] ^ f) * kPrime ^ first) * kPrime ^ n) * kPrime;
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4)
            for (int k = 0; k < 4; ++k) lane_[k] = (lane_[k] ^ std::bit_cast<std::uint64_t>(slots[i + k])) * kPrime;
        // The last one to three slots go into lane 0: of 6 slots, the fifth and sixth.
        for (; i < n; ++i) lane_[0] = (lane_[0] ^ std::bit_cast<std::uint64_t>(slots[i])) * kPrime;
    }
    void add(std::size_t f, const Frame& frame) { add(f, 0, frame.slots.size(), frame.slots.data()); }
    std::uint64_t value() const { return ((lane_[0] * kPrime ^ lane_[1]) * kPrime ^ lane_[2]) * kPrime ^ lane_[3]; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ull, kOffset = 0xcbf29ce484222325ull;
    std::uint64_t lane_[4];
};

}  // namespace

std::uint64_t FramesChange::fingerprint(const std::vector<Frame>& frames) const {
    SlotHash hash(frames.size());
    // A run that no longer fits `frames` is skipped rather than read past the end.
    for (const Run& r : runs_)
        if (r.frame < frames.size() && r.slot + r.count <= frames[r.frame].slots.size())
            hash.add(r.frame, r.slot, r.count, frames[r.frame].slots.data() + r.slot);
    for (const Resized& r : resized_)
        if (r.frame < frames.size()) hash.add(r.frame, frames[r.frame]);
    for (std::size_t f = sharedCount_; f < frames.size(); ++f) hash.add(f, frames[f]);
    return hash.value();
}

}  // namespace model
