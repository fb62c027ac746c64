/*
 * Turns the current layout into the first recorded frame, within an undo step.
 */
#include "editor/start.h"

#include "editor/editor.h"
#include "editor/modes.h"
#include "editor/undo.h"
#include "model/frame_capture.h"
#include "model/possession.h"

namespace editor {

void startRecording(Editor& ed) {
    beginChange(ed);
    editor::closeAlertIfShowing(ed);
    editor::placeModeOff(ed);
    ed.modal.menuPressed = true;
    // Runs before the capture, so frame 1 is taken with the balls numbered; a result of 0 keeps
    // the former carrier.
    if (int carrier = model::numberCarriedBalls(ed.play)) ed.lastBallCarrier = carrier;
    ed.play.beginRecording(model::captureFrame(ed.play));
    ed.ballGestures.fill(false);
    ed.modal.releaseMenuAfter(ed.runtime, 100);
    ed.modal.windowOpening = false;
}

}  // namespace editor
