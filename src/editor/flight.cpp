#include "editor/flight.h"
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "editor/editor.h"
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
void endFlight(Editor& ed) {
    ed.runtime.cancel(ed.flight->timer);
    ed.flight.reset();
}

// The flight of ball b leaving (x1, y1) towards (x2, y2); the ball shows at its start.
Ball& beginFlight(Editor& ed, int b, bool pass, double x1, double y1, double x2, double y2) {
    ed.flight = BallFlight{.ball = b, .isPass = pass, .plan = planFlight(x1, y1, x2, y2)};
    ed.lastFlightWasPass = pass;
    Ball& ball = *ed.play.balls[b - 1];
    ball.x = x1;
    ball.y = y1;
    ball.visible = true;
    return ball;
}

// A flight waits while a window or dialog is open (the flag may be down already while a
// window still shows under a message): nothing is recorded under it.
bool underAWindow(const Editor& ed) { return ed.modal.windowOpen || (ed.kit && ed.kit->modalShowing()); }

// Starts the flight timer; a flight closer than one step (or onto the same spot) is one
// step of the whole distance (dx, dy), taken at once, so it can neither run on nor divide
// by a zero distance.
void fly(Editor& ed, double dx, double dy) {
    FlightPlan& plan = ed.flight->plan;
    if (plan.steps == 0) {
        plan.steps = 1;
        plan.unitX = dx;
        plan.unitY = dy;
        stepFlight(ed);
        return;
    }
    // The last step cancels the timer.
    ed.flight->timer = ed.runtime.every(1, 0, [&ed](const engine::TimerEvent&) {
        if (!underAWindow(ed)) stepFlight(ed);
    });
}

// The step's frame: appended past the end of the play, else the ball written into it.
void recordStep(Editor& ed, const Ball& ball) {
    if (ed.play.currentFrame > ed.play.frameCount()) {
        ed.play.frames.push_back(captureFlightFrame(ed.play));
        ed.play.currentFrame = ed.play.frameCount();
        dropCarriers(ed.play.frames.back(), ball.index);
        return;
    }
    Frame& f = ed.play.frames[ed.play.currentFrame - 1];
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
void land(Editor& ed, Ball& ball, bool pass) {
    endFlight(ed);
    int b = ball.index;
    double x = ball.x, y = ball.y;
    int r = ed.focusedPlayer;
    if (pass && ed.play.isPlayer(r) && withinCatch(ball, *ed.play.players[r - 1])) {
        ed.play.forFramesFrom(ed.play.currentFrame, [b, r](Frame& f) {
            putBallOffRink(f, b, r);
            dropCarriers(f, b, r);
            setCarried(f, r, b);
        });
        ed.play.players[r - 1]->carriedBall = b;
        ed.lastBallCarrier = r;
        return;
    }
    ed.play.forFramesFrom(ed.play.currentFrame, [b, x, y](Frame& f) {
        putBallAt(f, b, 0, x, y);
        dropCarriers(f, b);
    });
    if (pass) ed.lastBallCarrier = 0;
}

}  // namespace

void pass(Editor& ed, int a, int r, double x1, double y1, double x2, double y2) {
    if (!ed.play.isPlayer(a) || !ed.play.isPlayer(r)) return;
    Player& passer = *ed.play.players[a - 1];
    int b = passer.carriedBall;
    if (!ed.play.isBall(b)) return;
    beginFlight(ed, b, true, x1, y1, x2, y2);
    ed.play.forFramesFrom(ed.play.currentFrame + 1, [a, b](Frame& f) {
        putBallOffRink(f, b, 0);
        setCarried(f, a, 0);
    });
    // The ball leaves the passer now (the tap that asked for the pass does it too, after
    // this), so that a pass landing at once is not recorded still in his hands.
    passer.carriedBall = 0;
    showLook(passer, passer.image);
    fly(ed, x2 - x1, y2 - y1);
}

void shoot(Editor& ed, int s, int c, double x1, double y1, double x2, double y2) {
    if (!ed.play.isBall(c)) return;
    beginFlight(ed, c, false, x1, y1, x2, y2).toFront();
    if (ed.play.frameCount() > 1)
        ed.play.forFramesFrom(ed.play.currentFrame + 1, [&ed, s, c](Frame& f) {
            putBallOffRink(f, c, 0);
            if (ed.play.isPlayer(s)) setCarried(f, s, 0);
        });
    fly(ed, x2 - x1, y2 - y1);
}

void stepFlight(Editor& ed) {
    if (!ed.flight) return;
    BallFlight& flight = *ed.flight;
    if (!ed.play.isBall(flight.ball)) {
        stopFlight(ed);
        return;
    }
    Ball& ball = *ed.play.balls[flight.ball - 1];
    const bool pass = flight.isPass;
    ++flight.stepsTaken;
    ++ed.play.currentFrame;
    // Something showed a frame without the ball since the last step: the pass is dropped.
    if (pass && flight.stepsTaken > 1 && !ball.visible) {
        endFlight(ed);
        // A step past the end of the play records nothing: the current frame stays the last.
        ed.play.currentFrame = std::min(ed.play.currentFrame, std::max(ed.play.frameCount(), 1));
        return;
    }
    ball.owner = ed.lastBallCarrier;
    ball.visible = true;
    ball.x += flight.plan.unitX;
    ball.y += flight.plan.unitY;
    ball.rotation += kTurn;
    ball.toFront();
    recordStep(ed, ball);
    if (flight.stepsTaken >= flight.plan.steps) land(ed, ball, pass);
    showFrame(ed.play, ed.play.currentFrame, 0);
}

void shootAtTap(Editor& ed, double x, double y) {
    int k = ed.focusedPlayer;
    if (!ed.modal.menuPressed && !ed.inPlaceMode && ed.play.isPlayer(k)) {
        Player& shooter = *ed.play.players[k - 1];
        if (int c = shooter.carriedBall; ed.play.isBall(c)) {
            showLook(shooter, shooter.image);
            shooter.carriedBall = 0;
            shoot(ed, k, c, shooter.x, shooter.y, x, y);
        }
    }
    ed.modal.menuPressed = false;
}

void stopFlight(Editor& ed) {
    if (ed.flight) endFlight(ed);
    ed.lastFlightWasPass = false;
}

}  // namespace editor
