#include "editor/flight.h"
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "app/context.h"
#include "gui/kit.h"
#include "model/frame_apply.h"
#include "model/frame_capture.h"
#include "model/sheet.h"

namespace editor {

using namespace model;

namespace {

constexpr double kCatchBox = 6;
constexpr double kTurn = 3;  // degrees per step

void putBallOffRink(Frame& f, int b, int owner) {
    int base = ballBase(b);
    f.set(base + ball_slot::owner, Slot::number(owner));
    f.set(base + ball_slot::x, Slot());
    f.set(base + ball_slot::y, Slot());
    f.set(base + ball_slot::onRink, Slot::boolean(false));
}

void putBallAt(Frame& f, int b, int owner, double x, double y) {
    int base = ballBase(b);
    f.set(base + ball_slot::owner, Slot::number(owner));
    f.set(base + ball_slot::x, Slot::number(x));
    f.set(base + ball_slot::y, Slot::number(y));
    f.set(base + ball_slot::onRink, Slot::boolean(true));
}

void setCarried(Frame& f, int k, int b) { f.set(playerBase(k) + player_slot::ball, Slot::number(b)); }

// A frame in which ball b flies or lies on the rink: nobody carries it (a transport command
// can put the flight over frames where someone still does).
void dropCarriers(Frame& f, int b, int except = 0) {
    for (int k = 1; k <= kPlayers; ++k)
        if (k != except && f.get(playerBase(k) + player_slot::ball).count(kBalls) == b) setCarried(f, k, 0);
}

// The flight's end, its kind still reported.
void endFlight(app::Context& ctx) {
    ctx.runtime.cancel(ctx.editor->flight->timer);
    ctx.editor->flight.reset();
}

// The flight of ball b leaving (x1, y1) towards (x2, y2); the ball shows at its start.
Ball& beginFlight(app::Context& ctx, int b, bool pass, double x1, double y1, double x2, double y2) {
    ctx.editor->flight = BallFlight{.ball = b, .isPass = pass, .plan = planFlight(x1, y1, x2, y2)};
    ctx.editor->lastFlightWasPass = pass;
    Ball& ball = *ctx.play.balls[b - 1];
    ball.x = x1;
    ball.y = y1;
    ball.visible = true;
    return ball;
}

// A flight waits while a window or dialog is open (the flag may be down already while a
// window still shows under a message): nothing is recorded under it.
bool underAWindow(const app::Context& ctx) { return ctx.modal.windowOpen || (ctx.kit && ctx.kit->modalShowing()); }

// Starts the flight timer; a flight closer than one step (or onto the same spot) is one
// step of the whole distance (dx, dy), taken at once, so it can neither run on nor divide
// by a zero distance.
void fly(app::Context& ctx, double dx, double dy) {
    FlightPlan& plan = ctx.editor->flight->plan;
    if (plan.steps == 0) {
        plan.steps = 1;
        plan.unitX = dx;
        plan.unitY = dy;
        stepFlight(ctx);
        return;
    }
    // The last step cancels the timer.
    ctx.editor->flight->timer = ctx.runtime.every(1, 0, [&ctx](const engine::TimerEvent&) {
        if (!underAWindow(ctx)) stepFlight(ctx);
    });
}

// The step's frame: appended past the end of the play, else the ball written into it.
void recordStep(app::Context& ctx, const Ball& ball) {
    if (ctx.play.currentFrame > ctx.play.frameCount()) {
        ctx.play.frames.push_back(captureFlightFrame(ctx.play));
        ctx.play.currentFrame = ctx.play.frameCount();
        dropCarriers(ctx.play.frames.back(), ball.index);
        return;
    }
    Frame& f = ctx.play.frames[ctx.play.currentFrame - 1];
    dropCarriers(f, ball.index);
    int base = ballBase(ball.index);
    f.set(base + ball_slot::owner, Slot::number(ball.owner));
    f.set(base + ball_slot::x, Slot::number(ball.x));
    f.set(base + ball_slot::y, Slot::number(ball.y));
    f.set(base + ball_slot::onRink, Slot::boolean(ball.visible));
}

bool withinCatch(const Ball& ball, const Player& p) {
    return std::abs(ball.x - p.x) < kCatchBox && std::abs(ball.y - p.y) < kCatchBox;
}

// The last step: a shot, or a missed pass, lies where it stopped for the rest of the play;
// a caught pass is the receiver's from here on.
void land(app::Context& ctx, Ball& ball, bool pass) {
    endFlight(ctx);
    int b = ball.index;
    double x = ball.x, y = ball.y;
    int r = ctx.editor->focusedPlayer;
    if (pass && ctx.play.isPlayer(r) && withinCatch(ball, *ctx.play.players[r - 1])) {
        ctx.play.forFramesFrom(ctx.play.currentFrame, [b, r](Frame& f) {
            putBallOffRink(f, b, r);
            dropCarriers(f, b, r);
            setCarried(f, r, b);
        });
        ctx.play.players[r - 1]->carriedBall = b;
        ctx.editor->lastBallCarrier = r;
        return;
    }
    ctx.play.forFramesFrom(ctx.play.currentFrame, [b, x, y](Frame& f) {
        putBallAt(f, b, 0, x, y);
        dropCarriers(f, b);
    });
    if (pass) ctx.editor->lastBallCarrier = 0;
}

}  // namespace

void pass(app::Context& ctx, int a, int r, double x1, double y1, double x2, double y2) {
    if (!ctx.play.isPlayer(a) || !ctx.play.isPlayer(r)) return;
    Player& passer = *ctx.play.players[a - 1];
    int b = passer.carriedBall;
    if (!ctx.play.isBall(b)) return;
    beginFlight(ctx, b, true, x1, y1, x2, y2);
    ctx.play.forFramesFrom(ctx.play.currentFrame + 1, [a, b](Frame& f) {
        putBallOffRink(f, b, 0);
        setCarried(f, a, 0);
    });
    // The ball leaves the passer now (the tap that asked for the pass does it too, after
    // this), so that a pass landing at once is not recorded still in his hands.
    passer.carriedBall = 0;
    showLook(passer, passer.image);
    fly(ctx, x2 - x1, y2 - y1);
}

void shoot(app::Context& ctx, int s, int c, double x1, double y1, double x2, double y2) {
    if (!ctx.play.isBall(c)) return;
    beginFlight(ctx, c, false, x1, y1, x2, y2).toFront();
    if (ctx.play.frameCount() > 1)
        ctx.play.forFramesFrom(ctx.play.currentFrame + 1, [&ctx, s, c](Frame& f) {
            putBallOffRink(f, c, 0);
            if (ctx.play.isPlayer(s)) setCarried(f, s, 0);
        });
    fly(ctx, x2 - x1, y2 - y1);
}

void stepFlight(app::Context& ctx) {
    if (!ctx.editor->flight) return;
    BallFlight& flight = *ctx.editor->flight;
    if (!ctx.play.isBall(flight.ball)) {
        stopFlight(ctx);
        return;
    }
    Ball& ball = *ctx.play.balls[flight.ball - 1];
    const bool pass = flight.isPass;
    ++flight.stepsTaken;
    ++ctx.play.currentFrame;
    // Something showed a frame without the ball since the last step: the pass is dropped.
    if (pass && flight.stepsTaken > 1 && !ball.visible) {
        endFlight(ctx);
        // A step past the end of the play records nothing: the current frame stays the last.
        ctx.play.currentFrame = std::min(ctx.play.currentFrame, std::max(ctx.play.frameCount(), 1));
        return;
    }
    ball.owner = ctx.editor->lastBallCarrier;
    ball.visible = true;
    ball.x += flight.plan.unitX;
    ball.y += flight.plan.unitY;
    ball.rotation += kTurn;
    ball.toFront();
    recordStep(ctx, ball);
    if (flight.stepsTaken >= flight.plan.steps) land(ctx, ball, pass);
    showFrame(ctx.play, ctx.play.currentFrame, 0);
}

void shootAtTap(app::Context& ctx, double x, double y) {
    int k = ctx.editor->focusedPlayer;
    if (!ctx.modal.menuPressed && !ctx.editor->inPlaceMode && ctx.play.isPlayer(k)) {
        Player& shooter = *ctx.play.players[k - 1];
        if (int c = shooter.carriedBall; ctx.play.isBall(c)) {
            showLook(shooter, shooter.image);
            shooter.carriedBall = 0;
            shoot(ctx, k, c, shooter.x, shooter.y, x, y);
        }
    }
    ctx.modal.menuPressed = false;
}

void stopFlight(app::Context& ctx) {
    if (ctx.editor->flight) endFlight(ctx);
    ctx.editor->lastFlightWasPass = false;
}

}  // namespace editor
