#include "model/playback.h"

#include "app/context.h"
#include "model/frame_apply.h"

namespace model {

void rewind(app::Context& ctx) {
    ctx.runtime.cancel(ctx.timer1);
    ctx.tick = 1;
    drawplay(ctx, 1, 0);
    ctx.tick = 2;
}

void play(app::Context& ctx) {
    app::raise(ctx.hooks.clearPathLines);
    app::raise(ctx.hooks.allPathLines);
    ctx.runtime.cancel(ctx.timer1);
    if (ctx.tick >= int(ctx.players.size())) ctx.tick = 1;
    // The delay is read now: a changed setting applies from the next Play.
    ctx.timer1 = ctx.runtime.every(ctx.mySettings.playbackdelay, 0, [&ctx](const engine::TimerEvent&) { playPlay(ctx); });
}

void stop(app::Context& ctx) { ctx.runtime.cancel(ctx.timer1); }

void playPlay(app::Context& ctx) {
    int n = int(ctx.players.size());
    if (ctx.tick >= n) {
        ctx.runtime.cancel(ctx.timer1);
        ctx.tick = n;
        return;
    }
    ++ctx.tick;
    drawplay(ctx, ctx.tick, 0);
}

}  // namespace model
