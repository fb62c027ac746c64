// Smoothing a player's recorded path when the player is released.
#pragma once

#include <vector>

#include "model/frame.h"

namespace model {

// For plays of more than 5 frames: moves player k's position in every inner frame to the
// midpoint of its neighbours, in place from the start, so each midpoint uses the already
// smoothed frame before it. A triple with a 0 among the neighbours' x and y is left alone.
// The first and last frames never change.
void smoothPath(std::vector<Frame>& frames, int k);

}  // namespace model
