/*
 * Turns taps and drags on the rink, the balls and the pylons into changes of the play's live
 * objects. The listeners look up their ball or pylon by number at each event and pass it to a
 * handler, which checks the mode and the drawing state before it calls beginChange and alters
 * anything. Each listener owns a Grab that lasts from one event of a drag to the next. A ball must
 * also have its ballGestures flag set, which placing it turns on and taking it off turns off.
 */
#include "editor/placement.h"

#include <memory>

#include "editor/command_bar.h"
#include "editor/editor.h"
#include "editor/flight.h"
#include "editor/undo.h"
#include "model/possession.h"

namespace editor {

namespace {

constexpr double kHeaderBottom = 40;  // taps above it land on the header strip
constexpr double kBarMargin = 10;     // taps this close above the command bar are ignored
constexpr double kNudge = 5;  // on the 4:3 screen's rink

// Where the finger holds a dragged ball or pylon: touch point minus its position.
struct Grab {
    bool held = false;
    double dx = 0, dy = 0;
};

template <class Thing>
void holdAt(const Thing& o, Grab& grab, const engine::TouchEvent& e) {
    // A touch at x 110 on an object at x 100 stores dx 10; when the finger reaches 130, follow
    // puts the object at 120, so it keeps its distance from the finger.
    grab = {true, e.x - o.x, e.y - o.y};
}

template <class Thing>
void follow(Thing& o, const Grab& grab, const engine::TouchEvent& e) {
    o.x = e.x - grab.dx;
    o.y = e.y - grab.dy;
}

bool inRinkBand(const Editor& ed, double y) {
    // Both limits count as inside the band.
    return y >= kHeaderBottom && y <= ed.screen.height() - kBarHeight - kBarMargin;
}

void placeBall(Editor& ed, double x, double y) {
    model::Ball* ball = model::putBallOnRink(ed.play, x, y);
    // Without a ball from the model, neither the gesture flag nor menuPressed changes.
    if (!ball) return;
    ed.ballGestures[size_t(ball->index)] = true;
    ed.modal.menuPressed = false;
}

bool takesBallGestures(const Editor& ed, const model::Ball& ball) {
    return ed.ballGestures[size_t(ball.index)] && ed.inPlaceMode && !ed.drawingOn;
}

bool onTapBall(Editor& ed, model::Ball& ball) {
    if (!takesBallGestures(ed, ball)) return false;
    beginChange(ed);
    // The flag goes off only if the model took the ball away; otherwise the ball keeps answering
    // touches.
    if (model::takeBallOffRink(ed.play, ball)) ed.ballGestures[size_t(ball.index)] = false;
    return true;
}

// A finger that slid onto the ball from elsewhere takes it where it is, without a jump.
bool onTouchBall(Editor& ed, model::Ball& ball, Grab& grab, const engine::TouchEvent& e) {
    if (ed.modal.windowOpening || !takesBallGestures(ed, ball)) return false;
    beginChange(ed);
    engine::Stage& stage = ed.runtime.stage();
    ed.play.raise(ball);
    // Focus is taken in every phase, so a drag that began elsewhere also gets it. The release
    // below must come after this line, or the ball would keep the finger.
    stage.setFocus(e.target, e.id);
    switch (e.phase) {
        case engine::Phase::Began: holdAt(ball, grab, e); break;
        case engine::Phase::Moved:
            if (!grab.held) holdAt(ball, grab, e);
            // Right after a fresh hold this gives back the ball's own position, so it starts to
            // move with the next event.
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
bool onTouchPylon(Editor& ed, model::Pylon& pylon, Grab& grab, const engine::TouchEvent& e) {
    if (ed.drawingOn) return false;
    if (!ed.inPlaceMode) return true;
    beginChange(ed);
    engine::Stage& stage = ed.runtime.stage();
    // Unlike a ball, a pylon moves only for a finger whose focus it took at Began; one that slides
    // onto it does not pick it up.
    bool held = stage.focus(e.id) == e.target;
    switch (e.phase) {
        case engine::Phase::Began:
            ed.play.raise(pylon);
            stage.setFocus(e.target, e.id);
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

void onRinkTap(Editor& ed, double x, double y) {
    // These guards come before beginChange, so an ignored tap does not start a change.
    if (ed.modal.windowOpen || ed.modal.windowOpening || ed.flight.has_value() || ed.drawingOn) return;
    if (!inRinkBand(ed, y)) return;
    beginChange(ed);
    if (ed.inPlaceMode && ed.play.ballsInPlay < model::kBalls)
        placeBall(ed, x, y);
    else
        editor::shootAtTap(ed, x, y);
}

void listenForBallGestures(Editor& ed, engine::Sprite& sprite, int b) {
    // Shared ownership keeps a single Grab even if the listener is copied, and frees it with the
    // last copy. The editor is captured by reference and must outlive the sprite's listeners.
    auto grab = std::make_shared<Grab>();
    sprite.setTouchListener([&ed, b, grab](const engine::TouchEvent& e) { return onTouchBall(ed, ed.play.ball(b), *grab, e); });
    sprite.setTapListener([&ed, b](const engine::TapEvent&) { return onTapBall(ed, ed.play.ball(b)); });
}

void listenForPylonDrag(Editor& ed, engine::Sprite& sprite, int j) {
    auto grab = std::make_shared<Grab>();
    // Pylons are numbered from 1 but stored from 0, so pylon 1 is pylons[0].
    sprite.setTouchListener(
        [&ed, j, grab](const engine::TouchEvent& e) { return onTouchPylon(ed, ed.play.pylons[size_t(j - 1)], *grab, e); });
}

void nudgeTeam(Editor& ed, bool red, Nudge direction) {
    beginChange(ed);
    // Up is negative because y grows downwards: a tap on Up gives {0, -5} before scaling.
    double dx = direction == Nudge::Left ? -kNudge : direction == Nudge::Right ? kNudge : 0;
    double dy = direction == Nudge::Up ? -kNudge : direction == Nudge::Down ? kNudge : 0;
    // The step is given in the units of the 4:3 rink and converted to this screen's.
    model::Point step = ed.screen.fromFile().step({dx, dy});
    for (model::Player& p : ed.play.players)
        if (p.isRed() == red) {
            p.x += step.x;
            p.y += step.y;
        }
}

}  // namespace editor
