#include "model/possession.h"

#include <array>

#include "app/context.h"
#include "model/sheet.h"

namespace model {

namespace {

constexpr int kTapLimit = 15;  // display frames of the long-press counter

void requestPass(app::Context& ctx, Player& receiver) {
    int a = ctx.lastplayertouchedwithball;
    if (a < 1 || a > int(ctx.team.size())) return;
    Player& passer = *ctx.team[a - 1];
    if (passer.hasball == 0 || receiver.hasball != 0) return;
    // The flight reads the passer's ball before it is taken from him.
    app::raise(ctx.hooks.passRequest, a, receiver.index, passer.x, passer.y, receiver.x, receiver.y);
    passer.hasball = 0;
    showLook(passer, passer.image);
}

}  // namespace

Ball* freeBall(app::Context& ctx) {
    std::array<bool, kBalls + 1> carried{};
    for (const Player* p : ctx.team)
        if (p->hasball >= 1 && p->hasball <= kBalls) carried[size_t(p->hasball)] = true;
    for (Ball* b : ctx.ballimage)
        if (!b->visible && !carried[size_t(b->index)]) return b;
    return nullptr;
}

bool onTapPlayer(app::Context& ctx, Player& t) {
    if (ctx.menupressed || ctx.ballinmotion || ctx.windowopen || ctx.scribble) return true;
    ctx.playerwithfocus = t.index;
    if (ctx.placeflag) {
        if (ctx.playerdown != 0 || ctx.touchtimer >= kTapLimit) return true;
        swapPlayerImage(ctx, t.index);
        if (t.hasball > 0) ctx.lastplayertouchedwithball = t.index;
        return true;
    }
    if (t.hasball > 0) ctx.lastplayertouchedwithball = t.index;
    requestPass(ctx, t);
    return true;
}

bool swapPlayerImage(app::Context& ctx, int n) {
    if (n < 1 || n > int(ctx.team.size())) return true;
    Player& p = *ctx.team[n - 1];
    if (p.hasball > 0) {
        showLook(p, p.image);
        p.hasball = 0;
        --ctx.balltotal;
        return true;
    }
    if (ctx.balltotal >= kBalls) return true;
    // A number of its own: the hidden balls include those other players carry.
    Ball* ball = freeBall(ctx);
    if (!ball) return true;
    showLook(p, withBallLook(p));
    p.hasball = ball->index;
    ++ctx.balltotal;
    return true;
}

}  // namespace model
