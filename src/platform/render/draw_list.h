// The scene graph flattened into the order things are drawn, each with a fingerprint of
// everything that decides its pixels, so that an unchanged start of the list can be drawn
// from a picture kept from an earlier frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/display.h"

namespace platform {

struct DrawItem {
    const engine::DisplayObject* object;
    double ox, oy, alpha;  // the parent's offset and the accumulated alpha
    std::uint64_t print;
};

// Every shown object but groups, in drawing order.
std::vector<DrawItem> flatten(const engine::Group& root);

// How many leading items of `now` have the same fingerprints as `before`.
std::size_t samePrefix(const std::vector<std::uint64_t>& before, const std::vector<DrawItem>& now);

}  // namespace platform
