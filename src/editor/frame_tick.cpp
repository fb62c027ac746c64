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
constexpr int kRepeatAfterFrames = 24;  // 0.4 s held before a held command repeats

// A player held still opens the Player Options window (place mode, playerstyle 1 only) or
// the Block window (record mode), through the long-press hook.
void countLongPress(Editor& ed) {
    if (ed.pressedPlayer <= 0 || ed.modal.windowOpen) return;
    if (++ed.pressFrames <= kLongPressFrames) return;
    if (ed.inPlaceMode && ed.settings.playerStyle != 1) return;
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

bool isHeldSlot(int slot) { return services::isCommandSlot(slot) && services::isHeld(services::commandAt(slot)); }

void runHeldCommand(Editor& ed, int slot) {
    ed.runtime.cancel(ed.playbackTimer);
    services::raise(ed.hooks.command[services::commandAt(slot)]);
}

void repeatHeldCommand(Editor& ed) {
    if (!ed.commandBar) return;
    std::optional<int> slot = ed.commandBar->buttonDown().slot();
    if (!slot || !isHeldSlot(*slot)) return;
    if (++ed.heldFrames > kRepeatAfterFrames) runHeldCommand(ed, *slot);
}

}  // namespace

void onCommandPress(Editor& ed, int slot) {
    ed.heldFrames = 0;
    if (isHeldSlot(slot)) runHeldCommand(ed, slot);
}

void onFrameTick(Editor& ed) {
    countLongPress(ed);
    repeatHeldCommand(ed);
    settleChange(ed);
}

}  // namespace editor
