#include "model/flight.h"

#include <algorithm>
#include <cmath>

#include "app/context.h"
#include "gui/kit.h"
#include "model/frame_apply.h"
#include "model/frame_capture.h"
#include "model/sheet.h"

namespace model {

namespace {

constexpr double kStep = 5;
constexpr double kCatchBox = 6;
constexpr double kTurn = 3;  // degrees per step

int frameCount(const app::Context& ctx) { return int(ctx.players.size()); }

bool isPlayer(const app::Context& ctx, int k) { return k >= 1 && k <= int(ctx.team.size()); }
bool isBall(const app::Context& ctx, int b) { return b >= 1 && b <= int(ctx.ballimage.size()); }

// Runs fn on frames `from` to N.
template <class Fn>
void forFrames(app::Context& ctx, int from, Fn fn) {
    for (int n = std::max(from, 1); n <= frameCount(ctx); ++n) fn(ctx.players[n - 1]);
}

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

// The flight values for a ball leaving (x1, y1) towards (x2, y2).
void beginFlight(app::Context& ctx, bool pass, double x1, double y1, double x2, double y2) {
    FlightPlan plan = planFlight(x1, y1, x2, y2);
    ctx.vectorsize = plan.vectorsize;
    ctx.unitX = plan.unitX;
    ctx.unitY = plan.unitY;
    ctx.steps = plan.steps;
    ctx.counter = 0;
    ctx.pass = pass;
    ctx.ballinmotion = true;
}

// A flight waits while a window or dialog is open (the flag may be down already while a
// window still shows under a message): nothing is recorded under it.
bool underAWindow(const app::Context& ctx) { return ctx.windowopen || (ctx.GUI && ctx.GUI->modalShowing()); }

// Starts the flight timer; a flight closer than one step (or onto the same spot) is one
// step of the whole distance (dx, dy), taken at once, so it can neither run on nor divide
// by a zero distance.
void fly(app::Context& ctx, int b, double dx, double dy) {
    if (ctx.steps == 0) {
        ctx.steps = 1;
        ctx.unitX = dx;
        ctx.unitY = dy;
        moveball(ctx, b, dx, dy, 1, ctx.pass);
        return;
    }
    double ux = ctx.unitX, uy = ctx.unitY;
    int steps = ctx.steps;
    bool pass = ctx.pass;
    // The last step cancels the timer.
    ctx.timer2 = ctx.runtime.every(1, 0, [&ctx, b, ux, uy, steps, pass](const engine::TimerEvent&) {
        if (!underAWindow(ctx)) moveball(ctx, b, ux, uy, steps, pass);
    });
}

// The step's frame: appended past the end of the play, else the ball written into it.
void recordStep(app::Context& ctx, const Ball& ball) {
    if (ctx.tick > frameCount(ctx)) {
        ctx.players.push_back(captureFlightFrame(ctx));
        ctx.tick = frameCount(ctx);
        dropCarriers(ctx.players.back(), ball.index);
        return;
    }
    Frame& f = ctx.players[ctx.tick - 1];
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
    ctx.ballinmotion = false;
    ctx.runtime.cancel(ctx.timer2);
    int b = ball.index;
    double x = ball.x, y = ball.y;
    int r = ctx.playerwithfocus;
    if (pass && isPlayer(ctx, r) && withinCatch(ball, *ctx.team[r - 1])) {
        forFrames(ctx, ctx.tick, [b, r](Frame& f) {
            putBallOffRink(f, b, r);
            dropCarriers(f, b, r);
            setCarried(f, r, b);
        });
        ctx.team[r - 1]->hasball = b;
        ctx.lastplayertouchedwithball = r;
        return;
    }
    forFrames(ctx, ctx.tick, [b, x, y](Frame& f) {
        putBallAt(f, b, 0, x, y);
        dropCarriers(f, b);
    });
    if (pass) ctx.lastplayertouchedwithball = 0;
}

}  // namespace

FlightPlan planFlight(double x1, double y1, double x2, double y2) {
    FlightPlan plan;
    double dx = x2 - x1, dy = y2 - y1;
    plan.vectorsize = std::hypot(dx, dy);
    if (plan.vectorsize > 0) {
        plan.unitX = dx / plan.vectorsize * kStep;
        plan.unitY = dy / plan.vectorsize * kStep;
    }
    plan.steps = int(std::floor(plan.vectorsize / kStep));
    return plan;
}

void passball(app::Context& ctx, int a, int r, double x1, double y1, double x2, double y2) {
    if (!isPlayer(ctx, a) || !isPlayer(ctx, r)) return;
    Player& passer = *ctx.team[a - 1];
    int b = passer.hasball;
    if (!isBall(ctx, b)) return;
    ctx.ballindex = b;
    beginFlight(ctx, true, x1, y1, x2, y2);
    Ball& ball = *ctx.ballimage[b - 1];
    ball.x = x1;
    ball.y = y1;
    ball.visible = true;
    forFrames(ctx, ctx.tick + 1, [a, b](Frame& f) {
        putBallOffRink(f, b, 0);
        setCarried(f, a, 0);
    });
    // The ball leaves the passer now (the tap that asked for the pass does it too, after
    // this), so that a pass landing at once is not recorded still in his hands.
    passer.hasball = 0;
    showLook(passer, passer.image);
    fly(ctx, b, x2 - x1, y2 - y1);
}

void shootball(app::Context& ctx, int s, int c, double x1, double y1, double x2, double y2) {
    if (!isBall(ctx, c)) return;
    beginFlight(ctx, false, x1, y1, x2, y2);
    Ball& ball = *ctx.ballimage[c - 1];
    ball.x = x1;
    ball.y = y1;
    ball.visible = true;
    ball.toFront();
    if (frameCount(ctx) > 1)
        forFrames(ctx, ctx.tick + 1, [&ctx, s, c](Frame& f) {
            putBallOffRink(f, c, 0);
            if (isPlayer(ctx, s)) setCarried(f, s, 0);
        });
    fly(ctx, c, x2 - x1, y2 - y1);
}

void moveball(app::Context& ctx, int b, double ux, double uy, int steps, bool pass) {
    if (!isBall(ctx, b)) {
        stopFlight(ctx);
        return;
    }
    Ball& ball = *ctx.ballimage[b - 1];
    ++ctx.counter;
    ++ctx.tick;
    // Something showed a frame without the ball since the last step: the pass is dropped.
    if (pass && ctx.counter > 1 && !ball.visible) {
        ctx.runtime.cancel(ctx.timer2);
        ctx.ballinmotion = false;
        // A step past the end of the play records nothing: tick stays on the last frame.
        ctx.tick = std::min(ctx.tick, std::max(frameCount(ctx), 1));
        return;
    }
    ball.owner = ctx.lastplayertouchedwithball;
    ball.visible = true;
    ball.x += ux;
    ball.y += uy;
    ball.rotation += kTurn;
    ball.toFront();
    recordStep(ctx, ball);
    if (ctx.counter >= steps) land(ctx, ball, pass);
    drawplay(ctx, ctx.tick, 0);
}

void shootAtTap(app::Context& ctx, double x, double y) {
    int k = ctx.playerwithfocus;
    if (!ctx.menupressed && !ctx.placeflag && isPlayer(ctx, k)) {
        Player& shooter = *ctx.team[k - 1];
        if (int c = shooter.hasball; isBall(ctx, c)) {
            showLook(shooter, shooter.image);
            shooter.hasball = 0;
            shootball(ctx, k, c, shooter.x, shooter.y, x, y);
        }
    }
    ctx.menupressed = false;
}

void stopFlight(app::Context& ctx) {
    ctx.runtime.cancel(ctx.timer2);
    ctx.ballinmotion = false;
    ctx.pass = false;
}

}  // namespace model
