#include "editor/recording.h"
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "app/context.h"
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

double blockCode(const app::Context& ctx, int k) {
    return ctx.play.frames.empty() ? 0 : ctx.play.frames.front().get(playerBase(k) + player_slot::code).num();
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

void creditCarrier(app::Context& ctx, const Player& p) {
    if (p.carriedBall > 0) ctx.editor->lastBallCarrier = p.index;
}

Ball* looseBallAt(app::Context& ctx, const Player& p) {
    for (Ball* b : ctx.play.balls)
        if (b->visible && std::abs(b->x - p.x) < kPickUpBox && std::abs(b->y - p.y) < kPickUpBox) return b;
    return nullptr;
}

// A player without a ball takes a loose ball it is dragged over; the ball leaves the later
// frames, and so does the player those frames credited with it.
void pickUp(app::Context& ctx, Player& p) {
    if (p.carriedBall != 0 || blockCode(ctx, p.index) >= kNoPickUpCode) return;
    Ball* ball = looseBallAt(ctx, p);
    if (!ball) return;
    showLook(p, pickUpLook(p, ctx.settings.playerstyle));
    int b = ball->index;
    ctx.play.forFramesFrom(ctx.play.currentFrame + 1, [b](Frame& f) {
        int q = f.get(ballBase(b) + ball_slot::owner).count(kPlayers);
        if (q > 0 && q <= kPlayers) f.set(playerBase(q) + player_slot::ball, Slot::number(0));
        takeBallOffRink(f, b);
    });
    p.carriedBall = b;
    ball->visible = false;
}

// Overwrites p's later frames from the current one on, and moves on one frame.
void rerecord(app::Context& ctx, Player& p) {
    if (int c = p.carriedBall; c > 0) {
        ctx.play.forFramesFrom(ctx.play.currentFrame, [&p, c](Frame& f) {
            for (int k = 1; k <= kPlayers; ++k) {
                int slot = playerBase(k) + player_slot::ball;
                if (k != p.index && f.get(slot).num() == c) f.set(slot, Slot::number(0));
            }
            takeBallOffRink(f, c);
        });
    }
    ctx.play.forFramesFrom(ctx.play.currentFrame + 1, [&p](Frame& f) { writePlayer(f, p, p.index); });
    ctx.play.frames.front().set(playerBase(p.index) + player_slot::code, Slot::number(ctx.editor->block));
    ++ctx.play.currentFrame;
}

void began(app::Context& ctx, Player& p, const engine::TouchEvent& e) {
    ctx.editor->dragStartX = p.x;
    ctx.editor->dragStartY = p.y;
    ctx.editor->moving = false;
    p.toFront();
    ctx.runtime.stage().setFocus(&p, e.id);
    p.isFocus = true;
    ctx.editor->pressedPlayer = p.index;
    p.x0 = e.x - p.x;
    p.y0 = e.y - p.y;
}

void moved(app::Context& ctx, Player& p, const engine::TouchEvent& e) {
    if (ctx.modal.windowOpen) return;
    if (std::abs(p.x - ctx.editor->dragStartX) > kLongPressSlop && std::abs(p.y - ctx.editor->dragStartY) > kLongPressSlop)
        ctx.editor->pressedPlayer = 0;
    ctx.editor->moving = true;
    if (!p.x0 || !p.y0) {
        p.x0 = e.x - p.x;
        p.y0 = e.y - p.y;
    }
    p.x = e.x - *p.x0;
    p.y = std::max(0.0, e.y - *p.y0);
    creditCarrier(ctx, p);
    if (ctx.editor->inPlaceMode) return;
    pickUp(ctx, p);
    // While re-recording the later frames follow the player on every move.
    if (ctx.play.frameCount() > 1) ctx.play.forFramesFrom(ctx.play.currentFrame + 1, [&p](Frame& f) { writePlayer(f, p, 0); });
    creditCarrier(ctx, p);
    recordTouch(ctx, p);
}

void released(app::Context& ctx, Player& p, const engine::TouchEvent& e) {
    ctx.editor->dragStartX = ctx.editor->dragStartY = 0;
    ctx.editor->pressFrames = 0;
    ctx.editor->pressedPlayer = 0;
    ctx.runtime.stage().releaseFocus(e.id);
    p.x0.reset();
    p.y0.reset();
    if (ctx.modal.windowOpen) return;
    p.toFront();
    p.isFocus = false;
    if (ctx.editor->inPlaceMode) return;
    smoothPath(ctx.play.frames, p.index);
    if (ctx.settings.showLines) app::raise(ctx.hooks.pathLine, p.index);
    if (ctx.settings.autoRewind && ctx.editor->moving) ctx.play.rewind();
}

}  // namespace

bool onTouchPlayer(app::Context& ctx, Player& p, const engine::TouchEvent& event) {
    if (ctx.editor->drawingOn || ctx.editor->flight.has_value()) return false;
    beginChange(ctx);
    ctx.runtime.cancel(ctx.editor->playbackTimer);
    switch (event.phase) {
        case engine::Phase::Began: began(ctx, p, event); break;
        case engine::Phase::Moved: moved(ctx, p, event); break;
        case engine::Phase::Ended:
        case engine::Phase::Cancelled: released(ctx, p, event); break;
    }
    return true;
}

void recordTouch(app::Context& ctx, Player& p) {
    ctx.editor->focusedPlayer = p.index;
    creditCarrier(ctx, p);
    if (ctx.editor->inPlaceMode) return;
    if (std::abs(p.x - ctx.editor->lastX) < kRecordingStep && std::abs(p.y - ctx.editor->lastY) < kRecordingStep) return;
    if (!ctx.editor->flight.has_value()) {
        if (ctx.play.currentFrame >= ctx.play.frameCount()) {
            ctx.play.frames.push_back(captureFrame(ctx.play));
            ctx.play.currentFrame = ctx.play.frameCount();
        } else {
            rerecord(ctx, p);
        }
        ctx.editor->lastX = p.x;
        ctx.editor->lastY = p.y;
    }
    showFrame(ctx.play, ctx.play.currentFrame, p.index);
}

}  // namespace editor
