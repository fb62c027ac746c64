#include "editor/reset.h"
#include "editor/editor.h"

#include "app/context.h"
#include "editor/flight.h"
#include "editor/modes.h"
#include "editor/undo.h"
#include "model/frame_apply.h"

namespace editor {

using namespace model;

namespace {

int ballsInPlay(const app::Context& ctx) {
    int n = 0;
    for (const Ball* b : ctx.play.balls) n += b->visible;
    for (const Player* p : ctx.play.players) n += p->carriedBall > 0;
    return n;
}

}  // namespace

void reset(app::Context& ctx) {
    beginChange(ctx);
    ctx.runtime.cancel(ctx.editor->playbackTimer);
    // A ball flight would go on recording into the play cut back to frame 1, where its
    // shooter or passer still carries the ball.
    stopFlight(ctx);
    ctx.editor->drawingOn = false;
    editor::showDrawIcon(ctx, false);
    ctx.editor->block = 0;
    ctx.play.cutToFirstFrame();
    ctx.play.ballsInPlay = ballsInPlay(ctx);
    for (Ball* b : ctx.play.balls) b->gestures = false;
    ctx.play.description.clear();
    editor::placeModeOn(ctx);
    app::raise(ctx.hooks.clearPathLines);
    ctx.editor->formationIndex = 0;
}

void resetPlayers(app::Context& ctx) {
    ctx.editor->pressedPlayer = 0;
    ctx.play.ballsInPlay = 0;
    editor::setSlotEnabled(ctx, app::Command::Players, true);
    editor::setSlotEnabled(ctx, app::Command::TakePhoto, true);
    app::raise(ctx.hooks.clearPathLines);
    for (Player* p : ctx.play.players) p->removeSelf();
    ctx.play.players.clear();
    for (Ball* b : ctx.play.balls) {
        b->owner = 0;
        b->visible = false;
        b->gestures = false;
    }
    for (Pylon* p : ctx.play.pylons) p->visible = false;
    ctx.play.frames.clear();
    ctx.editor->lastBallCarrier = 1;
    ctx.editor->focusedPlayer = 0;
    stopFlight(ctx);
    ctx.play.currentFrame = 1;
    ctx.modal.showWindow = false;
    ctx.editor->lastX = ctx.editor->lastY = 0;
}

}  // namespace editor
