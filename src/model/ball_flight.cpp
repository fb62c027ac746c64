#include "model/ball_flight.h"

#include <algorithm>
#include <cmath>

#include "model/frame_apply.h"
#include "model/frame_capture.h"
#include "model/play.h"
#include "model/possession.h"

namespace model {

namespace {

constexpr double kStep = 5;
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

// The flight of ball b leaving (x1, y1) towards (x2, y2); the ball shows at its start.
BallFlight beginFlight(Play& play, int b, bool pass, double x1, double y1, double x2, double y2) {
    BallFlight flight{.ball = b, .isPass = pass, .plan = planFlight(x1, y1, x2, y2)};
    if (flight.plan.steps == 0) {
        flight.plan.steps = 1;
        flight.plan.unitX = x2 - x1;
        flight.plan.unitY = y2 - y1;
        flight.atOnce = true;
    }
    Ball& ball = play.balls[b - 1];
    ball.x = x1;
    ball.y = y1;
    ball.visible = true;
    return flight;
}

// The step's frame: appended past the end of the play, else the ball written into it.
void recordStep(Play& play, const Ball& ball) {
    if (play.currentFrame > play.frameCount()) {
        play.frames.push_back(captureFlightFrame(play));
        play.currentFrame = play.frameCount();
        dropCarriers(play.frames.back(), ball.index);
        return;
    }
    Frame& f = play.frames[play.currentFrame - 1];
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
FlightStep land(Play& play, const Ball& ball, bool pass, int r) {
    int b = ball.index;
    double x = ball.x, y = ball.y;
    if (pass && play.isPlayer(r) && withinCatch(ball, play.players[r - 1])) {
        play.forFramesFrom(play.currentFrame, [b, r](Frame& f) {
            putBallOffRink(f, b, r);
            dropCarriers(f, b, r);
            setCarried(f, r, b);
        });
        play.players[r - 1].carriedBall = b;
        return FlightStep::Caught;
    }
    play.forFramesFrom(play.currentFrame, [b, x, y](Frame& f) {
        putBallAt(f, b, 0, x, y);
        dropCarriers(f, b);
    });
    return FlightStep::Lies;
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

FlightStep BallFlight::step(Play& play, int carrier, int receiver) {
    if (!play.isBall(ball)) return FlightStep::NoBall;
    Ball& moving = play.balls[ball - 1];
    ++stepsTaken;
    ++play.currentFrame;
    // Something showed a frame without the ball since the last step: the pass is dropped.
    if (isPass && stepsTaken > 1 && !moving.visible) {
        // A step past the end of the play records nothing: the current frame stays the last.
        play.currentFrame = std::min(play.currentFrame, std::max(play.frameCount(), 1));
        return FlightStep::Dropped;
    }
    moving.owner = carrier;
    moving.visible = true;
    moving.x += plan.unitX;
    moving.y += plan.unitY;
    moving.rotation += kTurn;
    play.raise(moving);
    recordStep(play, moving);
    FlightStep result = stepsTaken >= plan.steps ? land(play, moving, isPass, receiver) : FlightStep::Flying;
    showFrame(play, play.currentFrame, 0);
    return result;
}

std::optional<BallFlight> beginPass(Play& play, int a, int r, double x1, double y1, double x2, double y2) {
    if (!play.isPlayer(a) || !play.isPlayer(r)) return std::nullopt;
    Player& passer = play.players[a - 1];
    int b = passer.carriedBall;
    if (!play.isBall(b)) return std::nullopt;
    BallFlight flight = beginFlight(play, b, true, x1, y1, x2, y2);
    play.forFramesFrom(play.currentFrame + 1, [a, b](Frame& f) {
        putBallOffRink(f, b, 0);
        setCarried(f, a, 0);
    });
    // The ball leaves the passer now, so that a pass landing at once is not recorded still in
    // his hands.
    letGoOfBall(passer);
    return flight;
}

std::optional<BallFlight> beginShot(Play& play, int s, int c, double x1, double y1, double x2, double y2) {
    if (!play.isBall(c)) return std::nullopt;
    BallFlight flight = beginFlight(play, c, false, x1, y1, x2, y2);
    play.raise(play.balls[c - 1]);
    if (play.frameCount() > 1)
        play.forFramesFrom(play.currentFrame + 1, [&play, s, c](Frame& f) {
            putBallOffRink(f, c, 0);
            if (play.isPlayer(s)) setCarried(f, s, 0);
        });
    return flight;
}

}  // namespace model
