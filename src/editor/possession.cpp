#include "editor/possession.h"
#include "editor/editor.h"

#include <array>

#include "app/context.h"
#include "editor/undo.h"
#include "model/sheet.h"

namespace editor {

using namespace model;

namespace {

constexpr int kTapLimit = 15;  // display frames of the long-press counter

void requestPass(app::Context& ctx, Player& receiver) {
    int a = ctx.editor->lastBallCarrier;
    if (a < 1 || a > int(ctx.play.players.size())) return;
    Player& passer = *ctx.play.players[a - 1];
    if (passer.carriedBall == 0 || receiver.carriedBall != 0) return;
    // The flight reads the passer's ball before it is taken from him.
    app::raise(ctx.hooks.passRequest, a, receiver.index, passer.x, passer.y, receiver.x, receiver.y);
    passer.carriedBall = 0;
    showLook(passer, passer.image);
}

}  // namespace

Ball* freeBall(app::Context& ctx) {
    std::array<bool, kBalls + 1> carried{};
    for (const Player* p : ctx.play.players)
        if (p->carriedBall >= 1 && p->carriedBall <= kBalls) carried[size_t(p->carriedBall)] = true;
    for (Ball* b : ctx.play.balls)
        if (!b->visible && !carried[size_t(b->index)]) return b;
    return nullptr;
}

bool onTapPlayer(app::Context& ctx, Player& t) {
    if (ctx.modal.menuPressed || ctx.editor->flight.has_value() || ctx.modal.windowOpen || ctx.editor->drawingOn) return true;
    beginChange(ctx);
    ctx.editor->focusedPlayer = t.index;
    if (ctx.editor->inPlaceMode) {
        if (ctx.editor->pressedPlayer != 0 || ctx.editor->pressFrames >= kTapLimit) return true;
        swapPlayerImage(ctx, t.index);
        if (t.carriedBall > 0) ctx.editor->lastBallCarrier = t.index;
        return true;
    }
    if (t.carriedBall > 0) ctx.editor->lastBallCarrier = t.index;
    requestPass(ctx, t);
    return true;
}

bool swapPlayerImage(app::Context& ctx, int n) {
    if (n < 1 || n > int(ctx.play.players.size())) return true;
    Player& p = *ctx.play.players[n - 1];
    if (p.carriedBall > 0) {
        showLook(p, p.image);
        p.carriedBall = 0;
        --ctx.play.ballsInPlay;
        return true;
    }
    if (ctx.play.ballsInPlay >= kBalls) return true;
    // A number of its own: the hidden balls include those other players carry.
    Ball* ball = freeBall(ctx);
    if (!ball) return true;
    showLook(p, withBallLook(p));
    p.carriedBall = ball->index;
    ++ctx.play.ballsInPlay;
    return true;
}

}  // namespace editor
