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

}  // namespace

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

void deleteLastFrame(app::Context& ctx) {
    if (frameCount(ctx) <= kShortestPlay) return;
    ctx.players.pop_back();
    ctx.tick = frameCount(ctx);
    drawplay(ctx, ctx.tick, 0);
    if (ctx.mySettings.showLines) app::raise(ctx.hooks.allPathLines);
    app::releaseMenuAfter(ctx, kStepRelease);
    ctx.tick = 2;
}

namespace {

void stepHeldCommand(app::Context& ctx) {
    if (!ctx.V.Menu) return;
    std::optional<int> slot = ctx.V.Menu->buttonDown().slot();
    if (!slot || !editor::isCommandSlot(*slot) || !editor::isHeld(editor::commandAt(*slot))) return;
    ctx.runtime.cancel(ctx.timer1);
    app::raise(ctx.hooks.command[editor::commandAt(*slot)]);
}

}  // namespace

void onFrameTick(app::Context& ctx) {
    countLongPress(ctx);
    stepHeldCommand(ctx);
}

}  // namespace model
