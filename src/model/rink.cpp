/*
 * Carries positions from one content size to another so that they keep their place on the rink,
 * which fills the width and is centred in height. RinkMapping works out a scale for each axis and
 * a vertical offset once, then applies them to points or frames.
 */
#include "model/rink.h"

namespace model {

namespace {

// The rink picture's size at 1024 units wide.
constexpr double kRinkWidth = 1024, kRinkHeight = 493;

double rinkHeightOn(ContentSize a) {
    // Grows ever more slowly with width: 2048 wide gives 493 * 1.5 = 739.5, and the height stays
    // below 986.
    if (a.width > kRinkWidth) return kRinkHeight * (2 - kRinkWidth / a.width);
    if (a.width < kRinkWidth) return a.height * a.width / kRinkWidth;
    return kRinkHeight;
}

}  // namespace

RinkRect rinkOn(ContentSize area) {
    double height = rinkHeightOn(area);
    return {0, (area.height - height) / 2, area.width, height};
}

RinkMapping::RinkMapping(ContentSize from, ContentSize to) : same_(from == to) {
    RinkRect a = rinkOn(from), b = rinkOn(to);
    sx_ = b.width / a.width;
    sy_ = b.height / a.height;
    // Chosen so that the old rink's top edge lands on the new one's.
    oy_ = b.top - a.top * sy_;
}

Point RinkMapping::place(Point p) const {
    if (same_ || p.x == 0) return p;
    return {p.x * sx_, p.y * sy_ + oy_};
}

void RinkMapping::apply(Frame& frame) const {
    if (same_) return;
    auto carry = [&](int xSlot) {
        Slot x = frame.get(xSlot), y = frame.get(xSlot + 1);
        // An x of 0 or no number leaves the whole pair as it is, as place() does for 0.
        if (!x.isNumber() || x.num() == 0) return;
        frame.set(xSlot, Slot::number(x.num() * sx_));
        if (y.isNumber()) frame.set(xSlot + 1, Slot::number(y.num() * sy_ + oy_));
    };
    for (int k = 1; k <= kPlayers; ++k) carry(playerBase(k) + player_slot::x);
    for (int b = 1; b <= kBalls; ++b) carry(ballBase(b) + ball_slot::x);
    for (int j = 1; j <= kPylons; ++j) carry(pylonBase(j) + pylon_slot::x);
}

void RinkMapping::apply(std::vector<Frame>& frames) const {
    for (Frame& f : frames) apply(f);
}

}  // namespace model
