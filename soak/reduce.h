// Delta debugging: shrinks a failing sequence of inputs to a few that still fail.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace soak {

// Runs the inputs with these indices (increasing) from the start. When the fault shows: how
// many of them, from the first, it took (the fault came after the last of those); nothing
// when it does not show.
using Trial = std::function<std::optional<size_t>(const std::vector<size_t>& indices)>;

struct Reduction {
    std::vector<size_t> kept;  // indices of inputs that still fail
    int trials = 0;
    // Dropping any single one of `kept` makes the fault go; false when the trials ran out first.
    bool minimal = false;
};

// Shrinks inputs 0 .. count-1, whose fault shows after the last, with at most `maxTrials`
// trials. First the shortest tail that fails, when one of at most half the inputs does
// (doubled from the end, then halved between); then chunks of halving size dropped, from the end towards the start, while the rest still
// fails, and single inputs again until none can go. A trial whose fault shows early cuts the
// inputs after it.
Reduction reduce(size_t count, const Trial& trial, int maxTrials);

}  // namespace soak
