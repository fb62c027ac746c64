/*
 * Evens out one player's recorded track by averaging positions two frames apart.
 */
#include "model/smoothing.h"

namespace model {

void smoothPath(std::vector<Frame>& frames, int k) {
    int n = int(frames.size());
    if (n <= 5) return;
    int sx = playerBase(k) + player_slot::x, sy = playerBase(k) + player_slot::y;
    for (int i = 0; i + 2 < n; ++i) {
        double x1 = frames[i].get(sx).num(), y1 = frames[i].get(sy).num();
        double x3 = frames[i + 2].get(sx).num(), y3 = frames[i + 2].get(sy).num();
        if (x1 == 0 || y1 == 0 || x3 == 0 || y3 == 0) continue;
        // With x starting 10, 50, 30, 40, frame 1 becomes 20, then frame 2 becomes (20 + 40) / 2 =
        // 30.
        frames[i + 1].set(sx, Slot::number((x1 + x3) / 2));
        frames[i + 1].set(sy, Slot::number((y1 + y3) / 2));
    }
}

}  // namespace model
