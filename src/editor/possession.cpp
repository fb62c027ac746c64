/*
 * Decides what a tap on a player does: in place mode it gives or takes a ball, in record mode it
 * asks for a pass. lastBallCarrier links the taps, since it names the passer for a later tap on
 * someone else.
 */
#include "editor/possession.h"

#include "editor/editor.h"
#include "editor/flight.h"
#include "editor/undo.h"
#include "model/possession.h"

namespace editor {

using namespace model;

namespace {

constexpr int kTapLimit = 15;  // display frames of the long-press counter

void requestPass(Editor& ed, Player& receiver) {
    int a = ed.lastBallCarrier;
    if (!ed.play.isPlayer(a)) return;
    Player& passer = ed.play.player(a);
    // The passer may have lost his ball since he was noted, and a receiver can't take a second
    // one.
    if (passer.carriedBall == 0 || receiver.carriedBall != 0) return;
    // The flight reads the passer's ball before it is taken from him.
    pass(ed, a, receiver.index, passer.x, passer.y, receiver.x, receiver.y);
    model::letGoOfBall(passer);
}

}  // namespace

bool onTapPlayer(Editor& ed, Player& t) {
    if (ed.modal.menuPressed || ed.flight.has_value() || ed.modal.windowOpen || ed.drawingOn) return true;
    beginChange(ed);
    ed.focusedPlayer = t.index;
    if (ed.inPlaceMode) {
        // A press still counted, or one held for 15 display frames or more, is not a tap and moves
        // no ball.
        if (ed.pressedPlayer != 0 || ed.pressFrames >= kTapLimit) return true;
        model::giveOrTakeBall(ed.play, t.index);
        if (t.carriedBall > 0) ed.lastBallCarrier = t.index;
        return true;
    }
    // Tapping a carrier makes him the next passer, and requestPass then does nothing as he has a
    // ball. Tapping 3 with a ball and then 7 without one passes from 3 to 7.
    if (t.carriedBall > 0) ed.lastBallCarrier = t.index;
    requestPass(ed, t);
    return true;
}

}  // namespace editor
