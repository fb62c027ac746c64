/*
 * Follows a finger on a player through press, move and release, and records his path on the way in
 * record mode. The press notes where the drag began and the finger's offset, each move places the
 * player and may record a step, and the release smooths and draws the path. In place mode the
 * player moves but no frame is written.
 */
#include "editor/recording.h"

#include <algorithm>
#include <cmath>

#include "editor/editor.h"
#include "editor/path_lines.h"
#include "editor/undo.h"
#include "model/frame_apply.h"
#include "model/recording.h"
#include "model/smoothing.h"

namespace editor {

using namespace model;

namespace {

constexpr double kLongPressSlop = 1.5;

void creditCarrier(Editor& ed, const Player& p) {
    if (p.carriedBall > 0) ed.lastBallCarrier = p.index;
}

void began(Editor& ed, Player& p, const engine::TouchEvent& e) {
    ed.dragStartX = p.x;
    ed.dragStartY = p.y;
    ed.moving = false;
    ed.play.raise(p);
    ed.runtime.stage().setFocus(e.target, e.id);
    ed.pressedPlayer = p.index;
    ed.grabs[size_t(p.index)] = Editor::Grab{e.x - p.x, e.y - p.y};
}

void moved(Editor& ed, Player& p, const engine::TouchEvent& e) {
    if (ed.modal.windowOpen) return;
    // p still has the position left by the previous event here. Both axes must pass the limit: 10
    // across and 1 down leaves pressedPlayer set.
    if (std::abs(p.x - ed.dragStartX) > kLongPressSlop && std::abs(p.y - ed.dragStartY) > kLongPressSlop)
        ed.pressedPlayer = 0;
    ed.moving = true;
    auto& grab = ed.grabs[size_t(p.index)];
    // A move without a press before it takes hold of the player where he stands, so he does not
    // jump.
    if (!grab) grab = Editor::Grab{e.x - p.x, e.y - p.y};
    p.x = e.x - grab->dx;
    p.y = std::max(0.0, e.y - grab->dy);
    creditCarrier(ed, p);
    if (ed.inPlaceMode) return;
    model::pickUpLooseBall(ed.play, p, ed.settings.playerStyle);
    model::followInLaterFrames(ed.play, p);
    // Credited again because the pick-up may just have given him a ball.
    creditCarrier(ed, p);
    recordTouch(ed, p);
}

void released(Editor& ed, Player& p, const engine::TouchEvent& e) {
    ed.dragStartX = ed.dragStartY = 0;
    ed.pressFrames = 0;
    ed.pressedPlayer = 0;
    ed.runtime.stage().releaseFocus(e.id);
    ed.grabs[size_t(p.index)].reset();
    // The press, focus and grab are cleared before this check, so a window opened during the drag
    // can't leave them set.
    if (ed.modal.windowOpen) return;
    ed.play.raise(p);
    if (ed.inPlaceMode) return;
    // Smoothing comes first because the path is drawn from the frames.
    model::smoothPath(ed.play.frames, p.index);
    drawPathLines(ed, p.index);
    // moving is false after a press without a move, so a mere tap does not rewind.
    if (ed.settings.autoRewind && ed.moving) ed.play.rewind();
}

}  // namespace

bool onTouchPlayer(Editor& ed, Player& p, const engine::TouchEvent& event) {
    if (ed.drawingOn || ed.flight.has_value()) return false;
    beginChange(ed);
    // Playback stops first, or its timer would go on changing the frame during the drag.
    ed.runtime.cancel(ed.playbackTimer);
    switch (event.phase) {
        case engine::Phase::Began: began(ed, p, event); break;
        case engine::Phase::Moved: moved(ed, p, event); break;
        case engine::Phase::Ended:
        case engine::Phase::Cancelled: released(ed, p, event); break;
    }
    return true;
}

void recordTouch(Editor& ed, Player& p) {
    ed.focusedPlayer = p.index;
    creditCarrier(ed, p);
    if (ed.inPlaceMode) return;
    // lastX and lastY change only when a step is recorded, so the comparison is with the last
    // recorded position and not with the last event.
    if (!model::isRecordingStep(p.x, p.y, ed.lastX, ed.lastY)) return;
    if (!ed.flight.has_value()) {
        model::recordStep(ed.play, p, ed.block);
        ed.lastX = p.x;
        ed.lastY = p.y;
    }
    model::showFrame(ed.play, ed.play.currentFrame, p.index);
}

}  // namespace editor
