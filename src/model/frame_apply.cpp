#include "model/frame_apply.h"

#include <algorithm>

#include "app/context.h"
#include "model/sheet.h"

namespace model {

namespace {

void applyPylons(app::Context& ctx, const Frame& f) {
    int n = std::min<int>(kPylons, ctx.pylontable.size());
    for (int j = 1; j <= n; ++j) {
        Pylon& pylon = *ctx.pylontable[j - 1];
        int base = pylonBase(j);
        pylon.x = f.get(base + pylon_slot::x).num();
        pylon.y = f.get(base + pylon_slot::y).num();
        pylon.visible = f.get(base + pylon_slot::visible).isTrue();
    }
}

void applyPlayers(app::Context& ctx, const Frame& f, int held) {
    int n = std::min<int>(kPlayers, ctx.team.size());
    for (int k = 1; k <= n; ++k) {
        Player& p = *ctx.team[k - 1];
        int base = playerBase(k);
        if (k != held && showsPlayer(f, k)) {
            p.x = f.get(base + player_slot::x).num();
            p.y = f.get(base + player_slot::y).num();
            p.hasball = f.get(base + player_slot::ball).count(kBalls);
            p.visible = true;
            showLook(p, p.hasball > 0 ? withBallLook(p) : p.image);
        }
        p.toFront();
    }
}

void applyBalls(app::Context& ctx, const Frame& f) {
    int n = std::min<int>(kBalls, ctx.ballimage.size());
    for (int b = 1; b <= n; ++b) {
        Ball& ball = *ctx.ballimage[b - 1];
        int base = ballBase(b);
        if (f.get(base + ball_slot::x).isAbsent()) {
            ball.visible = false;
            continue;
        }
        ball.toFront();
        ball.owner = f.get(base + ball_slot::owner).count(kPlayers);
        ball.x = f.get(base + ball_slot::x).num();
        ball.y = f.get(base + ball_slot::y).num();
        ball.visible = f.get(base + ball_slot::onRink).isTrue();
        if (ball.owner > 0) ball.rotation += 3;
    }
}

}  // namespace

void drawplay(app::Context& ctx, int f, int h) {
    if (f < 1 || f > int(ctx.players.size())) return;
    const Frame& frame = ctx.players[f - 1];
    if (f < 2) applyPylons(ctx, frame);
    applyPlayers(ctx, frame, h);
    applyBalls(ctx, frame);
}

}  // namespace model
