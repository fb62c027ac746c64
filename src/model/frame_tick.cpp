#include "model/frame_tick.h"

#include <algorithm>

#include "app/context.h"
#include "app/modal.h"
#include "gui/icon_bar.h"
#include "model/frame_apply.h"

namespace model {

namespace {

constexpr int kLongPressFrames = 50;  // the press fires on the frame after these
constexpr int kShortestPlay = 2;      // Delete last frame keeps this many
constexpr double kStepRelease = 100;  // ms until menupressed is released after a step

enum HeldSlot { kStepBack = 6, kStepForward = 9, kDeleteLast = 10 };

int frameCount(const app::Context& ctx) { return int(ctx.players.size()); }

// A player held still opens the Player Options window (place mode, playerstyle 1 only) or
// the Block window (record mode), through the long-press hook.
void countLongPress(app::Context& ctx) {
    if (ctx.playerdown <= 0 || ctx.windowopen) return;
    if (++ctx.touchtimer <= kLongPressFrames) return;
    if (ctx.placeflag && ctx.mySettings.playerstyle != 1) return;
    ctx.windowopen = true;
    app::raise(ctx.hooks.longPress, ctx.playerdown);
}

void stepBack(app::Context& ctx) {
    ctx.tick = std::max(1, ctx.tick - 1);
    drawplay(ctx, ctx.tick, 0);
    if (ctx.tick == 1) {
        drawplay(ctx, 1, 0);
        ctx.tick = 2;
        app::releaseMenuAfter(ctx, kStepRelease);
    }
}

void stepForward(app::Context& ctx) {
    ctx.tick = std::min(frameCount(ctx), ctx.tick + 1);
    drawplay(ctx, ctx.tick, 0);
    app::releaseMenuAfter(ctx, kStepRelease);
}

// Shows the new last frame, then leaves tick at 2 so that recording goes on from frame 3.
void deleteLastFrame(app::Context& ctx) {
    if (frameCount(ctx) <= kShortestPlay) return;
    ctx.players.pop_back();
    ctx.tick = frameCount(ctx);
    drawplay(ctx, ctx.tick, 0);
    if (ctx.mySettings.showLines) app::raise(ctx.hooks.allPathLines);
    app::releaseMenuAfter(ctx, kStepRelease);
    ctx.tick = 2;
}

void stepHeldSlot(app::Context& ctx) {
    if (!ctx.V.Menu) return;
    std::optional<int> slot = ctx.V.Menu->buttonDown().slot();
    if (!slot || (*slot != kStepBack && *slot != kStepForward && *slot != kDeleteLast)) return;
    ctx.runtime.cancel(ctx.timer1);
    switch (*slot) {
        case kStepBack: stepBack(ctx); break;
        case kStepForward: stepForward(ctx); break;
        case kDeleteLast: deleteLastFrame(ctx); break;
    }
}

}  // namespace

void onFrameTick(app::Context& ctx) {
    countLongPress(ctx);
    stepHeldSlot(ctx);
}

}  // namespace model
