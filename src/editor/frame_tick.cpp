#include "editor/frame_tick.h"

#include "editor/editor.h"
#include "editor/path_lines.h"
#include "editor/undo.h"
#include "gui/icon_bar.h"
#include "model/playback.h"
#include "services/modal.h"

namespace editor {

namespace {

constexpr int kLongPressFrames = 50;  // the press fires on the frame after these
constexpr double kStepRelease = 100;  // ms until menupressed is released after a step

// A player held still opens the Player Options window (place mode, playerstyle 1 only) or
// the Block window (record mode), through the long-press hook.
void countLongPress(Editor& ed) {
    if (ed.pressedPlayer <= 0 || ed.modal.windowOpen) return;
    if (++ed.pressFrames <= kLongPressFrames) return;
    if (ed.inPlaceMode && ed.settings.playerstyle != 1) return;
    ed.modal.windowOpen = true;
    services::raise(ed.hooks.longPress, ed.pressedPlayer);
}

}  // namespace

void stepBack(Editor& ed) {
    if (model::stepBack(ed.play)) ed.modal.releaseMenuAfter(ed.runtime, kStepRelease);
}

void stepForward(Editor& ed) {
    model::stepForward(ed.play);
    ed.modal.releaseMenuAfter(ed.runtime, kStepRelease);
}

void deleteLastFrame(Editor& ed) {
    if (!model::canDeleteLastFrame(ed.play)) return;
    beginChange(ed);
    model::deleteLastFrame(ed.play);
    drawPathLines(ed, 0);
    ed.modal.releaseMenuAfter(ed.runtime, kStepRelease);
}

namespace {

void stepHeldCommand(Editor& ed) {
    if (!ed.commandBar) return;
    std::optional<int> slot = ed.commandBar->buttonDown().slot();
    if (!slot || !services::isCommandSlot(*slot) || !services::isHeld(services::commandAt(*slot))) return;
    ed.runtime.cancel(ed.playbackTimer);
    services::raise(ed.hooks.command[services::commandAt(*slot)]);
}

}  // namespace

void onFrameTick(Editor& ed) {
    countLongPress(ed);
    stepHeldCommand(ed);
    settleChange(ed);
}

}  // namespace editor
