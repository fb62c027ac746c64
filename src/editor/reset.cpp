#include "editor/reset.h"

#include "editor/editor.h"
#include "editor/flight.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "editor/undo.h"

namespace editor {

void reset(Editor& ed) {
    beginChange(ed);
    ed.runtime.cancel(ed.playbackTimer);
    // A ball flight would go on recording into the play cut back to frame 1, where its
    // shooter or passer still carries the ball.
    stopFlight(ed);
    ed.drawingOn = false;
    ed.block = 0;
    ed.play.resetToFirstFrame();
    ed.ballGestures.fill(false);
    editor::placeModeOn(ed);
    clearPathLines(ed);
    ed.formationIndex = 0;
}

void resetPlayers(Editor& ed) {
    ed.pressedPlayer = 0;
    clearPathLines(ed);
    ed.play.clearRink();
    ed.ballGestures.fill(false);
    ed.lastBallCarrier = 1;
    ed.focusedPlayer = 0;
    stopFlight(ed);
    ed.modal.windowOpening = false;
    ed.lastX = ed.lastY = 0;
}

}  // namespace editor
