#include "editor/reset.h"
#include "editor/editor.h"

#include "editor/editor.h"
#include "editor/flight.h"
#include "editor/modes.h"
#include "editor/undo.h"
#include "model/frame_apply.h"

namespace editor {

using namespace model;

namespace {

int ballsInPlay(const Editor& ed) {
    int n = 0;
    for (const Ball* b : ed.play.balls) n += b->visible;
    for (const Player* p : ed.play.players) n += p->carriedBall > 0;
    return n;
}

}  // namespace

void reset(Editor& ed) {
    beginChange(ed);
    ed.runtime.cancel(ed.playbackTimer);
    // A ball flight would go on recording into the play cut back to frame 1, where its
    // shooter or passer still carries the ball.
    stopFlight(ed);
    ed.drawingOn = false;
    editor::showDrawIcon(ed, false);
    ed.block = 0;
    ed.play.cutToFirstFrame();
    ed.play.ballsInPlay = ballsInPlay(ed);
    for (Ball* b : ed.play.balls) b->gestures = false;
    ed.play.description.clear();
    editor::placeModeOn(ed);
    app::raise(ed.hooks.clearPathLines);
    ed.formationIndex = 0;
}

void resetPlayers(Editor& ed) {
    ed.pressedPlayer = 0;
    ed.play.ballsInPlay = 0;
    editor::setSlotEnabled(ed, app::Command::Players, true);
    editor::setSlotEnabled(ed, app::Command::TakePhoto, true);
    app::raise(ed.hooks.clearPathLines);
    for (Player* p : ed.play.players) p->removeSelf();
    ed.play.players.clear();
    for (Ball* b : ed.play.balls) {
        b->owner = 0;
        b->visible = false;
        b->gestures = false;
    }
    for (Pylon* p : ed.play.pylons) p->visible = false;
    ed.play.frames.clear();
    ed.lastBallCarrier = 1;
    ed.focusedPlayer = 0;
    stopFlight(ed);
    ed.play.currentFrame = 1;
    ed.modal.showWindow = false;
    ed.lastX = ed.lastY = 0;
}

}  // namespace editor
