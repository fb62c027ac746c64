// What a change did to a play's frames, kept as the other version's side: the frames it has
// beyond the ones both versions have, whole frames that changed their size, and runs of
// slots that differ in the others. Swapping exchanges it with the frames the play holds, so
// the same value takes a change back and makes it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/frame.h"

namespace model {

class FramesChange {
public:
    FramesChange() = default;
    // The change from `before` to `after`, `after` being what the play holds now; takes
    // `before`'s frames that it keeps.
    static FramesChange between(std::vector<Frame>&& before, const std::vector<Frame>& after);

    // Exchanges `frames` (the version the change was made to) with the other version.
    void swap(std::vector<Frame>& frames);
    [[nodiscard]] bool empty() const { return sameCount_ && resized_.empty() && runs_.empty(); }
    std::size_t bytes() const;
    // A hash of what the change exchanges in `frames` (the version it was made to), bit for
    // bit: their count, the slots of its runs, the frames it resized and those past the
    // shared ones. It tells whether `frames` still hold what the change was made to, in time
    // proportional to the change, not to the play.
    std::uint64_t fingerprint(const std::vector<Frame>& frames) const;

private:
    struct Run {
        std::uint32_t frame;     // index into the frames
        std::uint16_t slot;      // first slot's index
        std::uint16_t count;     // slots in the run
        std::uint32_t value;     // first of them in values_
    };
    struct Resized {
        std::uint32_t frame;
        Frame other;
    };
    void addRuns(std::uint32_t f, const Frame& before, const Frame& after);

    std::size_t sharedCount_ = 0;  // frames both versions have
    bool sameCount_ = true;        // both versions have as many frames
    std::vector<Frame> tail_;      // the other version's frames past the shared ones
    std::vector<Resized> resized_;
    std::vector<Run> runs_;
    std::vector<Slot> values_;     // the other version's slots of the runs
};

}  // namespace model
