#include "editor/possession.h"
#include "editor/editor.h"

#include <array>

#include "editor/editor.h"
#include "editor/undo.h"
#include "model/sheet.h"

namespace editor {

using namespace model;

namespace {

constexpr int kTapLimit = 15;  // display frames of the long-press counter

void requestPass(Editor& ed, Player& receiver) {
    int a = ed.lastBallCarrier;
    if (a < 1 || a > int(ed.play.players.size())) return;
    Player& passer = *ed.play.players[a - 1];
    if (passer.carriedBall == 0 || receiver.carriedBall != 0) return;
    // The flight reads the passer's ball before it is taken from him.
    app::raise(ed.hooks.passRequest, a, receiver.index, passer.x, passer.y, receiver.x, receiver.y);
    passer.carriedBall = 0;
    showLook(passer, passer.image);
}

}  // namespace

Ball* freeBall(Editor& ed) {
    std::array<bool, kBalls + 1> carried{};
    for (const Player* p : ed.play.players)
        if (p->carriedBall >= 1 && p->carriedBall <= kBalls) carried[size_t(p->carriedBall)] = true;
    for (Ball* b : ed.play.balls)
        if (!b->visible && !carried[size_t(b->index)]) return b;
    return nullptr;
}

bool onTapPlayer(Editor& ed, Player& t) {
    if (ed.modal.menuPressed || ed.flight.has_value() || ed.modal.windowOpen || ed.drawingOn) return true;
    beginChange(ed);
    ed.focusedPlayer = t.index;
    if (ed.inPlaceMode) {
        if (ed.pressedPlayer != 0 || ed.pressFrames >= kTapLimit) return true;
        swapPlayerImage(ed, t.index);
        if (t.carriedBall > 0) ed.lastBallCarrier = t.index;
        return true;
    }
    if (t.carriedBall > 0) ed.lastBallCarrier = t.index;
    requestPass(ed, t);
    return true;
}

bool swapPlayerImage(Editor& ed, int n) {
    if (n < 1 || n > int(ed.play.players.size())) return true;
    Player& p = *ed.play.players[n - 1];
    if (p.carriedBall > 0) {
        showLook(p, p.image);
        p.carriedBall = 0;
        --ed.play.ballsInPlay;
        return true;
    }
    if (ed.play.ballsInPlay >= kBalls) return true;
    // A number of its own: the hidden balls include those other players carry.
    Ball* ball = freeBall(ed);
    if (!ball) return true;
    showLook(p, withBallLook(p));
    p.carriedBall = ball->index;
    ++ed.play.ballsInPlay;
    return true;
}

}  // namespace editor
