#include "editor/start.h"
#include "editor/editor.h"

#include <array>

#include "editor/editor.h"
#include "editor/modes.h"
#include "editor/undo.h"
#include "model/frame_capture.h"
#include "model/sheet.h"

namespace editor {

using namespace model;

namespace {

// Ball numbers 1..10 and whether each is taken, by a ball on the rink or a carrier.
struct BallNumbers {
    std::array<bool, kBalls + 1> taken{};
    bool isFree(int b) const { return b >= 1 && b <= kBalls && !taken[b]; }
    int lowestFree() const {
        for (int b = 1; b <= kBalls; ++b)
            if (!taken[b]) return b;
        return 0;
    }
};

// Carriers in team order count on from balltotal; where that number would pass 10 or is
// already taken, the carrier takes the lowest free number instead. A carrier left without a
// number (only when more than ten balls were in play) puts his ball down.
void numberCarriedBalls(Editor& ed) {
    BallNumbers numbers;
    int inPlay = 0;
    for (const Ball* b : ed.play.balls)
        if (b->visible) {
            numbers.taken[b->index] = true;
            ++inPlay;
        }
    int next = ed.play.ballsInPlay;
    for (Player* p : ed.play.players) {
        if (!p->visible || !showsWithBallLook(*p)) continue;
        ++next;
        int b = numbers.isFree(next) ? next : numbers.lowestFree();
        if (b == 0) {
            p->carriedBall = 0;
            showLook(*p, p->image);
            continue;
        }
        numbers.taken[b] = true;
        ++inPlay;
        p->carriedBall = b;
        ed.lastBallCarrier = p->index;
    }
    ed.play.ballsInPlay = inPlay;
}

}  // namespace

void startRecording(Editor& ed) {
    beginChange(ed);
    editor::closeAlertIfShowing(ed);
    editor::placeModeOff(ed);
    ed.modal.menuPressed = true;
    numberCarriedBalls(ed);
    ed.play.beginRecording(captureFrame(ed.play));
    for (Ball* b : ed.play.balls) b->gestures = false;
    ed.modal.releaseMenuAfter(ed.runtime, 100);
    ed.modal.showWindow = false;
}

}  // namespace editor
