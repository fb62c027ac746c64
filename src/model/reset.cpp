/*
 * Takes the app back to an earlier state at two depths. The lighter reset stops whatever is
 * running, keeps the team and frame 1, and returns to place mode; the other removes the team,
 * hides every ball and pylon and drops all frames. Running work is stopped before the frames are
 * cut.
 */
#include "model/reset.h"

#include "app/context.h"
#include "editor/modes.h"
#include "model/flight.h"
#include "model/frame_apply.h"

namespace model {

namespace {

int ballsInPlay(const app::Context& ctx) {
    int n = 0;
    for (const Ball* b : ctx.ballimage) n += b->visible;
    // A carried ball is found through its player, a loose one through its visible flag.
    for (const Player* p : ctx.team) n += p->hasball > 0;
    return n;
}

}  // namespace

void reset(app::Context& ctx) {
    ctx.runtime.cancel(ctx.timer1);
    // A ball flight would go on recording into the play cut back to frame 1, where its
    // shooter or passer still carries the ball.
    stopFlight(ctx);
    ctx.scribble = false;
    editor::showDrawIcon(ctx, false);
    ctx.block = 0;
    // A play of one frame or none is not redrawn, and its tick stays as it was.
    if (ctx.players.size() > 1) {
        ctx.players.resize(1);
        ctx.tick = 1;
        drawplay(ctx, 1, 0);
    }
    // Counted after frame 1 is drawn, so that the total fits the rink as it now stands.
    ctx.balltotal = ballsInPlay(ctx);
    for (Ball* b : ctx.ballimage) b->gestures = false;
    ctx.playDescription.clear();
    editor::placeModeOn(ctx);
    app::raise(ctx.hooks.clearPathLines);
    ctx.formationIndex = 0;
}

void resetPlayers(app::Context& ctx) {
    ctx.playerdown = 0;
    ctx.balltotal = 0;
    editor::setSlotEnabled(ctx, 4, true);
    editor::setSlotEnabled(ctx, 14, true);
    app::raise(ctx.hooks.clearPathLines);
    // Must come before the clear, which drops the pointers needed to reach the players.
    for (Player* p : ctx.team) p->removeSelf();
    ctx.team.clear();
    for (Ball* b : ctx.ballimage) {
        b->owner = 0;
        b->visible = false;
        b->gestures = false;
    }
    for (Pylon* p : ctx.pylontable) p->visible = false;
    ctx.players.clear();
    ctx.lastplayertouchedwithball = 1;
    ctx.playerwithfocus = 0;
    ctx.ballinmotion = false;
    ctx.pass = false;
    ctx.tick = 1;
    ctx.showwindow = false;
    ctx.oldx = ctx.oldy = 0;
}

void bindReset(app::Context& ctx) {
    // The hook holds ctx by reference, so ctx must outlive it.
    ctx.hooks.command[1] = [&ctx] { reset(ctx); };
}

}  // namespace model
