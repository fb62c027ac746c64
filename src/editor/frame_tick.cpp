#include "editor/frame_tick.h"
#include "editor/editor.h"

#include <algorithm>

#include "app/context.h"
#include "app/modal.h"
#include "editor/undo.h"
#include "gui/icon_bar.h"
#include "model/frame_apply.h"

namespace editor {

using namespace model;

namespace {

constexpr int kLongPressFrames = 50;  // the press fires on the frame after these
constexpr int kShortestPlay = 2;      // Delete last frame keeps this many
constexpr double kStepRelease = 100;  // ms until menupressed is released after a step

// A player held still opens the Player Options window (place mode, playerstyle 1 only) or
// the Block window (record mode), through the long-press hook.
void countLongPress(app::Context& ctx) {
    if (ctx.editor->pressedPlayer <= 0 || ctx.modal.windowOpen) return;
    if (++ctx.editor->pressFrames <= kLongPressFrames) return;
    if (ctx.editor->inPlaceMode && ctx.settings.playerstyle != 1) return;
    ctx.modal.windowOpen = true;
    app::raise(ctx.hooks.longPress, ctx.editor->pressedPlayer);
}

}  // namespace

void stepBack(app::Context& ctx) {
    ctx.play.currentFrame = std::max(1, ctx.play.currentFrame - 1);
    showFrame(ctx.play, ctx.play.currentFrame, 0);
    if (ctx.play.currentFrame == 1) {
        ctx.play.rewind();
        ctx.modal.releaseMenuAfter(ctx.runtime, kStepRelease);
    }
}

void stepForward(app::Context& ctx) {
    ctx.play.currentFrame = std::min(ctx.play.frameCount(), ctx.play.currentFrame + 1);
    showFrame(ctx.play, ctx.play.currentFrame, 0);
    ctx.modal.releaseMenuAfter(ctx.runtime, kStepRelease);
}

void deleteLastFrame(app::Context& ctx) {
    if (ctx.play.frameCount() <= kShortestPlay) return;
    beginChange(ctx);
    ctx.play.frames.pop_back();
    ctx.play.currentFrame = ctx.play.frameCount();
    showFrame(ctx.play, ctx.play.currentFrame, 0);
    if (ctx.settings.showLines) app::raise(ctx.hooks.allPathLines);
    ctx.modal.releaseMenuAfter(ctx.runtime, kStepRelease);
    ctx.play.currentFrame = 2;
}

namespace {

void stepHeldCommand(app::Context& ctx) {
    if (!ctx.editor->commandBar) return;
    std::optional<int> slot = ctx.editor->commandBar->buttonDown().slot();
    if (!slot || !app::isCommandSlot(*slot) || !app::isHeld(app::commandAt(*slot))) return;
    ctx.runtime.cancel(ctx.editor->playbackTimer);
    app::raise(ctx.hooks.command[app::commandAt(*slot)]);
}

}  // namespace

void onFrameTick(app::Context& ctx) {
    countLongPress(ctx);
    stepHeldCommand(ctx);
    settleChange(ctx);
}

}  // namespace editor
