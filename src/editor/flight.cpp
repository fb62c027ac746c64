#include "editor/flight.h"

#include "editor/editor.h"
#include "gui/kit.h"
#include "model/possession.h"

namespace editor {

namespace {

// The flight's end, its kind still reported.
void endFlight(Editor& ed) {
    ed.runtime.cancel(ed.flight->timer);
    ed.flight.reset();
}

// A flight waits while a window or dialog is open (the flag may be down already while a
// window still shows under a message): nothing is recorded under it.
bool underAWindow(const Editor& ed) { return ed.modal.windowOpen || (ed.kit && ed.kit->modalShowing()); }

// The flight begun: one shorter than a step is taken at once, any other steps on each
// display frame until its last step cancels the timer.
void fly(Editor& ed, const model::BallFlight& flight) {
    ed.flight = flight;
    ed.lastFlightWasPass = flight.isPass;
    if (flight.atOnce) {
        stepFlight(ed);
        return;
    }
    ed.flight->timer = ed.runtime.every(1, 0, [&ed](const engine::TimerEvent&) {
        if (!underAWindow(ed)) stepFlight(ed);
    });
}

}  // namespace

void pass(Editor& ed, int a, int r, double x1, double y1, double x2, double y2) {
    if (auto flight = model::beginPass(ed.play, a, r, x1, y1, x2, y2)) fly(ed, *flight);
}

void shoot(Editor& ed, int s, int c, double x1, double y1, double x2, double y2) {
    if (auto flight = model::beginShot(ed.play, s, c, x1, y1, x2, y2)) fly(ed, *flight);
}

void stepFlight(Editor& ed) {
    if (!ed.flight) return;
    const bool pass = ed.flight->isPass;
    const int thrower = pass ? ed.lastBallCarrier : ed.focusedPlayer;
    switch (ed.flight->step(ed.play, ed.lastBallCarrier, ed.focusedPlayer)) {
        case model::FlightStep::Flying: return;
        case model::FlightStep::NoBall: stopFlight(ed); return;
        case model::FlightStep::Dropped: endFlight(ed); return;
        case model::FlightStep::Caught:
            endFlight(ed);
            ed.lastBallCarrier = ed.focusedPlayer;
            break;
        case model::FlightStep::Lies:
            endFlight(ed);
            if (pass) ed.lastBallCarrier = 0;
            break;
    }
    // The pass or shot shows at once: the thrower's lines, it among them, drawn again.
    if (ed.settings.showLines && ed.play.isPlayer(thrower)) services::raise(ed.hooks.pathLine, thrower);
}

void shootAtTap(Editor& ed, double x, double y) {
    int k = ed.focusedPlayer;
    if (!ed.modal.menuPressed && !ed.inPlaceMode && ed.play.isPlayer(k)) {
        model::Player& shooter = *ed.play.players[k - 1];
        if (int c = shooter.carriedBall; ed.play.isBall(c)) {
            model::letGoOfBall(shooter);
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
