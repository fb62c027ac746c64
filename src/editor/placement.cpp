#include "editor/placement.h"
#include "editor/editor.h"

#include <memory>

#include "app/context.h"
#include "editor/command_bar.h"
#include "editor/flight.h"
#include "editor/possession.h"
#include "editor/undo.h"

namespace editor {

namespace {

constexpr double kHeaderBottom = 40;  // taps above it land on the header strip
constexpr double kBarMargin = 10;     // taps this close above the command bar are ignored
constexpr double kNudge = 5;

// Where the finger holds a dragged ball or pylon: touch point minus its position.
struct Grab {
    bool held = false;
    double dx = 0, dy = 0;
};

bool inRinkBand(const app::Context& ctx, double y) {
    return y >= kHeaderBottom && y <= ctx.screen.height() - kBarHeight - kBarMargin;
}

void placeBall(app::Context& ctx, double x, double y) {
    model::Ball* ball = editor::freeBall(ctx);
    if (!ball) return;
    ++ctx.play.ballsInPlay;
    ball->x = x;
    ball->y = y;
    ball->visible = true;
    ball->gestures = true;
    ctx.modal.menuPressed = false;
}

bool takesBallGestures(const app::Context& ctx, const model::Ball& ball) {
    return ball.gestures && ctx.editor->inPlaceMode && !ctx.editor->drawingOn;
}

bool onTapBall(app::Context& ctx, model::Ball& ball) {
    if (!takesBallGestures(ctx, ball)) return false;
    beginChange(ctx);
    if (ball.visible) {
        ball.visible = false;
        ball.gestures = false;
        --ctx.play.ballsInPlay;
    }
    return true;
}

void holdAt(engine::DisplayObject& o, Grab& grab, const engine::TouchEvent& e) {
    grab = {true, e.x - o.x, e.y - o.y};
}

void follow(engine::DisplayObject& o, const Grab& grab, const engine::TouchEvent& e) {
    o.x = e.x - grab.dx;
    o.y = e.y - grab.dy;
}

// A finger that slid onto the ball from elsewhere takes it where it is, without a jump.
bool onTouchBall(app::Context& ctx, model::Ball& ball, Grab& grab, const engine::TouchEvent& e) {
    if (ctx.modal.showWindow || !takesBallGestures(ctx, ball)) return false;
    beginChange(ctx);
    engine::Stage& stage = ctx.runtime.stage();
    ball.toFront();
    stage.setFocus(&ball, e.id);
    switch (e.phase) {
        case engine::Phase::Began: holdAt(ball, grab, e); break;
        case engine::Phase::Moved:
            if (!grab.held) holdAt(ball, grab, e);
            follow(ball, grab, e);
            break;
        case engine::Phase::Ended:
        case engine::Phase::Cancelled:
            stage.releaseFocus(e.id);
            grab.held = false;
            break;
    }
    return true;
}

// In record mode the touch is taken and nothing moves.
bool onTouchPylon(app::Context& ctx, model::Pylon& pylon, Grab& grab, const engine::TouchEvent& e) {
    if (ctx.editor->drawingOn) return false;
    if (!ctx.editor->inPlaceMode) return true;
    beginChange(ctx);
    engine::Stage& stage = ctx.runtime.stage();
    bool held = stage.focus(e.id) == &pylon;
    switch (e.phase) {
        case engine::Phase::Began:
            pylon.toFront();
            stage.setFocus(&pylon, e.id);
            holdAt(pylon, grab, e);
            break;
        case engine::Phase::Moved:
            if (held) follow(pylon, grab, e);
            break;
        case engine::Phase::Ended:
        case engine::Phase::Cancelled:
            if (held) {
                stage.releaseFocus(e.id);
                grab.held = false;
            }
            break;
    }
    return true;
}

}  // namespace

void onRinkTap(app::Context& ctx, double x, double y) {
    if (ctx.modal.windowOpen || ctx.modal.showWindow || ctx.editor->flight.has_value() || ctx.editor->drawingOn) return;
    if (!inRinkBand(ctx, y)) return;
    beginChange(ctx);
    if (ctx.editor->inPlaceMode && ctx.play.ballsInPlay < model::kBalls)
        placeBall(ctx, x, y);
    else
        editor::shootAtTap(ctx, x, y);
}

void listenForBallGestures(app::Context& ctx, model::Ball& ball) {
    auto grab = std::make_shared<Grab>();
    ball.setTouchListener([&ctx, &ball, grab](const engine::TouchEvent& e) { return onTouchBall(ctx, ball, *grab, e); });
    ball.setTapListener([&ctx, &ball](const engine::TapEvent&) { return onTapBall(ctx, ball); });
}

void listenForPylonDrag(app::Context& ctx, model::Pylon& pylon) {
    auto grab = std::make_shared<Grab>();
    pylon.setTouchListener([&ctx, &pylon, grab](const engine::TouchEvent& e) { return onTouchPylon(ctx, pylon, *grab, e); });
}

void onNudgeArrow(app::Context& ctx, int arrow) {
    if (arrow < 1 || arrow > 8) return;
    beginChange(ctx);
    bool red = arrow <= 4;
    int direction = (arrow - 1) % 4;  // up, down, left, right
    double dx = direction == 2 ? -kNudge : direction == 3 ? kNudge : 0;
    double dy = direction == 0 ? -kNudge : direction == 1 ? kNudge : 0;
    for (model::Player* p : ctx.play.players)
        if (p->isRed() == red) {
            p->x += dx;
            p->y += dy;
        }
}

}  // namespace editor
