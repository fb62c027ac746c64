#include "editor/frame_tick.h"
#include "editor/editor.h"

#include <algorithm>

#include "app/modal.h"
#include "editor/editor.h"
#include "editor/undo.h"
#include "gui/icon_bar.h"
#include "model/frame_apply.h"

namespace editor {

using namespace model;

namespace {

constexpr int kLongPressFrames = 50;  // the press fires on the frame after these
constexpr int kShortestPlay = 2;      // Delete last frame keeps this many
constexpr double kStepRelease = 100;  // ms until menupressed is released after a step

// A player held still opens the Player Options window (place mode, playerstyle 1 only) or
// the Block window (record mode), through the long-press hook.
void countLongPress(Editor& ed) {
    if (ed.pressedPlayer <= 0 || ed.modal.windowOpen) return;
    if (++ed.pressFrames <= kLongPressFrames) return;
    if (ed.inPlaceMode && ed.settings.playerstyle != 1) return;
    ed.modal.windowOpen = true;
    app::raise(ed.hooks.longPress, ed.pressedPlayer);
}

}  // namespace

void stepBack(Editor& ed) {
    ed.play.currentFrame = std::max(1, ed.play.currentFrame - 1);
    showFrame(ed.play, ed.play.currentFrame, 0);
    if (ed.play.currentFrame == 1) {
        ed.play.rewind();
        ed.modal.releaseMenuAfter(ed.runtime, kStepRelease);
    }
}

void stepForward(Editor& ed) {
    ed.play.currentFrame = std::min(ed.play.frameCount(), ed.play.currentFrame + 1);
    showFrame(ed.play, ed.play.currentFrame, 0);
    ed.modal.releaseMenuAfter(ed.runtime, kStepRelease);
}

void deleteLastFrame(Editor& ed) {
    if (ed.play.frameCount() <= kShortestPlay) return;
    beginChange(ed);
    ed.play.frames.pop_back();
    ed.play.currentFrame = ed.play.frameCount();
    showFrame(ed.play, ed.play.currentFrame, 0);
    if (ed.settings.showLines) app::raise(ed.hooks.allPathLines);
    ed.modal.releaseMenuAfter(ed.runtime, kStepRelease);
    ed.play.currentFrame = 2;
}

namespace {

void stepHeldCommand(Editor& ed) {
    if (!ed.commandBar) return;
    std::optional<int> slot = ed.commandBar->buttonDown().slot();
    if (!slot || !app::isCommandSlot(*slot) || !app::isHeld(app::commandAt(*slot))) return;
    ed.runtime.cancel(ed.playbackTimer);
    app::raise(ed.hooks.command[app::commandAt(*slot)]);
}

}  // namespace

void onFrameTick(Editor& ed) {
    countLongPress(ed);
    stepHeldCommand(ed);
    settleChange(ed);
}

}  // namespace editor
