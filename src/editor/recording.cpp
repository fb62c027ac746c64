#include "editor/recording.h"
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "editor/editor.h"
#include "editor/undo.h"
#include "model/frame_apply.h"
#include "model/frame_capture.h"
#include "model/sheet.h"
#include "model/smoothing.h"

namespace editor {

using namespace model;

namespace {

constexpr double kRecordingStep = 4;
constexpr double kLongPressSlop = 1.5;
constexpr double kPickUpBox = 15;
constexpr int kNoPickUpCode = 2;  // "Block"

double blockCode(const Editor& ed, int k) {
    return ed.play.frames.empty() ? 0 : ed.play.frames.front().get(playerBase(k) + player_slot::code).num();
}

void writePlayer(Frame& f, const Player& p, int code) {
    int base = playerBase(p.index);
    f.set(base + player_slot::code, Slot::number(code));
    f.set(base + player_slot::x, Slot::number(p.x));
    f.set(base + player_slot::y, Slot::number(p.y));
    f.set(base + player_slot::ball, Slot::number(p.carriedBall));
}

void takeBallOffRink(Frame& f, int b) {
    int base = ballBase(b);
    f.set(base + ball_slot::owner, Slot::number(0));
    f.set(base + ball_slot::x, Slot());
    f.set(base + ball_slot::y, Slot());
    f.set(base + ball_slot::onRink, Slot::boolean(false));
    f.set(base + ball_slot::spare, Slot::number(0));
}

void creditCarrier(Editor& ed, const Player& p) {
    if (p.carriedBall > 0) ed.lastBallCarrier = p.index;
}

Ball* looseBallAt(Editor& ed, const Player& p) {
    for (Ball* b : ed.play.balls)
        if (b->visible && std::abs(b->x - p.x) < kPickUpBox && std::abs(b->y - p.y) < kPickUpBox) return b;
    return nullptr;
}

// A player without a ball takes a loose ball it is dragged over; the ball leaves the later
// frames, and so does the player those frames credited with it.
void pickUp(Editor& ed, Player& p) {
    if (p.carriedBall != 0 || blockCode(ed, p.index) >= kNoPickUpCode) return;
    Ball* ball = looseBallAt(ed, p);
    if (!ball) return;
    showLook(p, pickUpLook(p, ed.settings.playerstyle));
    int b = ball->index;
    ed.play.forFramesFrom(ed.play.currentFrame + 1, [b](Frame& f) {
        int q = f.get(ballBase(b) + ball_slot::owner).count(kPlayers);
        if (q > 0 && q <= kPlayers) f.set(playerBase(q) + player_slot::ball, Slot::number(0));
        takeBallOffRink(f, b);
    });
    p.carriedBall = b;
    ball->visible = false;
}

// Overwrites p's later frames from the current one on, and moves on one frame.
void rerecord(Editor& ed, Player& p) {
    if (int c = p.carriedBall; c > 0) {
        ed.play.forFramesFrom(ed.play.currentFrame, [&p, c](Frame& f) {
            for (int k = 1; k <= kPlayers; ++k) {
                int slot = playerBase(k) + player_slot::ball;
                if (k != p.index && f.get(slot).num() == c) f.set(slot, Slot::number(0));
            }
            takeBallOffRink(f, c);
        });
    }
    ed.play.forFramesFrom(ed.play.currentFrame + 1, [&p](Frame& f) { writePlayer(f, p, p.index); });
    ed.play.frames.front().set(playerBase(p.index) + player_slot::code, Slot::number(ed.block));
    ++ed.play.currentFrame;
}

void began(Editor& ed, Player& p, const engine::TouchEvent& e) {
    ed.dragStartX = p.x;
    ed.dragStartY = p.y;
    ed.moving = false;
    p.toFront();
    ed.runtime.stage().setFocus(&p, e.id);
    p.isFocus = true;
    ed.pressedPlayer = p.index;
    p.x0 = e.x - p.x;
    p.y0 = e.y - p.y;
}

void moved(Editor& ed, Player& p, const engine::TouchEvent& e) {
    if (ed.modal.windowOpen) return;
    if (std::abs(p.x - ed.dragStartX) > kLongPressSlop && std::abs(p.y - ed.dragStartY) > kLongPressSlop)
        ed.pressedPlayer = 0;
    ed.moving = true;
    if (!p.x0 || !p.y0) {
        p.x0 = e.x - p.x;
        p.y0 = e.y - p.y;
    }
    p.x = e.x - *p.x0;
    p.y = std::max(0.0, e.y - *p.y0);
    creditCarrier(ed, p);
    if (ed.inPlaceMode) return;
    pickUp(ed, p);
    // While re-recording the later frames follow the player on every move.
    if (ed.play.frameCount() > 1) ed.play.forFramesFrom(ed.play.currentFrame + 1, [&p](Frame& f) { writePlayer(f, p, 0); });
    creditCarrier(ed, p);
    recordTouch(ed, p);
}

void released(Editor& ed, Player& p, const engine::TouchEvent& e) {
    ed.dragStartX = ed.dragStartY = 0;
    ed.pressFrames = 0;
    ed.pressedPlayer = 0;
    ed.runtime.stage().releaseFocus(e.id);
    p.x0.reset();
    p.y0.reset();
    if (ed.modal.windowOpen) return;
    p.toFront();
    p.isFocus = false;
    if (ed.inPlaceMode) return;
    smoothPath(ed.play.frames, p.index);
    if (ed.settings.showLines) app::raise(ed.hooks.pathLine, p.index);
    if (ed.settings.autoRewind && ed.moving) ed.play.rewind();
}

}  // namespace

bool onTouchPlayer(Editor& ed, Player& p, const engine::TouchEvent& event) {
    if (ed.drawingOn || ed.flight.has_value()) return false;
    beginChange(ed);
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
    if (std::abs(p.x - ed.lastX) < kRecordingStep && std::abs(p.y - ed.lastY) < kRecordingStep) return;
    if (!ed.flight.has_value()) {
        if (ed.play.currentFrame >= ed.play.frameCount()) {
            ed.play.frames.push_back(captureFrame(ed.play));
            ed.play.currentFrame = ed.play.frameCount();
        } else {
            rerecord(ed, p);
        }
        ed.lastX = p.x;
        ed.lastY = p.y;
    }
    showFrame(ed.play, ed.play.currentFrame, p.index);
}

}  // namespace editor
