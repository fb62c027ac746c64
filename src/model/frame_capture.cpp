#include "model/frame_capture.h"

#include <algorithm>

#include "app/context.h"

namespace model {

namespace {

using S = Slot;

void writePlayers(Frame& f, const app::Context& ctx) {
    int n = std::min<int>(kPlayers, ctx.team.size());
    for (int k = 1; k <= n; ++k) {
        const Player& p = *ctx.team[k - 1];
        int base = playerBase(k);
        f.set(base + player_slot::code, S::number(0));
        f.set(base + player_slot::x, S::number(p.x));
        f.set(base + player_slot::y, S::number(p.y));
        f.set(base + player_slot::ball, S::number(p.hasball));
        f.set(base + player_slot::visible, S::boolean(p.visible));
    }
}

void writeBalls(Frame& f, const app::Context& ctx, bool withOwners) {
    int n = std::min<int>(kBalls, ctx.ballimage.size());
    for (int b = 1; b <= n; ++b) {
        const Ball& ball = *ctx.ballimage[b - 1];
        int base = ballBase(b);
        f.set(base + ball_slot::owner, S::number(withOwners ? ball.owner : 0));
        f.set(base + ball_slot::x, S::number(ball.x));
        f.set(base + ball_slot::y, S::number(ball.y));
        f.set(base + ball_slot::onRink, S::boolean(ball.visible));
        f.set(base + ball_slot::spare, S::number(0));
    }
}

void writePylons(Frame& f, const app::Context& ctx) {
    int n = std::min<int>(kPylons, ctx.pylontable.size());
    for (int j = 1; j <= n; ++j) {
        const Pylon& pylon = *ctx.pylontable[j - 1];
        int base = pylonBase(j);
        f.set(base + pylon_slot::x, S::number(pylon.x));
        f.set(base + pylon_slot::y, S::number(pylon.y));
        f.set(base + pylon_slot::visible, S::boolean(pylon.visible));
        f.set(base + 4, S::number(0));
        f.set(base + 5, S::number(0));
    }
}

}  // namespace

Frame captureFrame(const app::Context& ctx) {
    Frame f(kFrameSlots);
    writePlayers(f, ctx);
    writeBalls(f, ctx, false);
    writePylons(f, ctx);
    return f;
}

Frame captureFlightFrame(const app::Context& ctx) {
    Frame f(kFlightFrameSlots);
    writePlayers(f, ctx);
    writeBalls(f, ctx, true);
    return f;
}

}  // namespace model
