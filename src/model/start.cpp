#include "model/start.h"

#include <array>

#include "app/context.h"
#include "editor/modes.h"
#include "model/frame_capture.h"
#include "model/sheet.h"

namespace model {

namespace {

// Ball numbers 1..10 and whether each is taken, by a ball on the rink or a carrier.
struct BallNumbers {
    std::array<bool, kBalls + 1> taken{};
    bool isFree(int b) const { return b >= 1 && b <= kBalls && !taken[b]; }
    int lowestFree() const {
        for (int b = 1; b <= kBalls; ++b)
            if (!taken[b]) return b;
        return 0;
    }
};

// Carriers in team order count on from balltotal; where that number would pass 10 or is
// already taken, the carrier takes the lowest free number instead. A carrier left without a
// number (only when more than ten balls were in play) puts his ball down.
void numberCarriedBalls(app::Context& ctx) {
    BallNumbers numbers;
    int inPlay = 0;
    for (const Ball* b : ctx.ballimage)
        if (b->visible) {
            numbers.taken[b->index] = true;
            ++inPlay;
        }
    int next = ctx.balltotal;
    for (Player* p : ctx.team) {
        if (!p->visible || !showsWithBallLook(*p)) continue;
        ++next;
        int b = numbers.isFree(next) ? next : numbers.lowestFree();
        if (b == 0) {
            p->hasball = 0;
            showLook(*p, p->image);
            continue;
        }
        numbers.taken[b] = true;
        ++inPlay;
        p->hasball = b;
        ctx.lastplayertouchedwithball = p->index;
    }
    ctx.balltotal = inPlay;
}

}  // namespace

void pressOK(app::Context& ctx) {
    editor::closeAlertIfShowing(ctx);
    editor::placeModeOff(ctx);
    ctx.menupressed = true;
    ctx.tick = 2;
    numberCarriedBalls(ctx);
    ctx.players.clear();
    ctx.players.push_back(captureFrame(ctx));
    for (Ball* b : ctx.ballimage) b->gestures = false;
    ctx.runtime.after(100, [&ctx] { ctx.menupressed = false; });
    ctx.showwindow = false;
}

}  // namespace model
