/*
 * Builds the editor scene in one pass: the rink and the controls over it, then the layers for the
 * pylons, players and balls, then those things themselves in ed.play. Once place mode is on and
 * ball 1 is centred, the key, frame and input listeners are attached. The steps share state
 * through ed, so their order matters: later ones use the scene, rink picture, formation list and
 * entities that earlier ones stored there.
 */
#include "editor/scene.h"

#include <functional>

#include "editor/command_bar.h"
#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "editor/placement.h"
#include "editor/start.h"
#include "editor/frame_tick.h"
#include "editor/rink.h"
#include "editor/spawn.h"
#include "editor/undo.h"
#include "editor/undo_buttons.h"
#include "gui/dialog_keys.h"
#include "gui/kit.h"
#include "storage/files.h"
#include "storage/playbooks.h"
#include "storage/settings.h"
#include "view/play_view.h"

namespace editor {

namespace {

constexpr double kArrowSize = 40;
constexpr double kArrowY = 24;

struct ArrowPlace {
    const char* name;
    double x;  // negative: from the right edge
    double rotation;
};

// Each team's nudges up, down, left and right, in the order of Nudge; red at the left edge,
// blue at the right.
constexpr ArrowPlace kRedNudges[] = {{"arrow1", 24, -90}, {"arrow2", 74, 90}, {"arrow3", 124, -180}, {"arrow4", 174, 0}};
constexpr ArrowPlace kBlueNudges[] = {
    {"arrow5", -174, -90}, {"arrow6", -124, 90}, {"arrow7", -74, -180}, {"arrow8", -24, 0}};
constexpr ArrowPlace kPreviousFormation = {"arrow11", 224, -180};
constexpr ArrowPlace kNextFormation = {"arrow12", 274, 0};

engine::Image* makeArrow(Editor& ed, const ArrowPlace& a, const char* file, std::function<void()> onTap) {
    auto* arrow = ed.scene->add<engine::Image>(file, kArrowSize, kArrowSize);
    arrow->name = a.name;
    // A negative x counts back from the right edge: on a screen 1024 wide, arrow5 at -174 stands
    // at 850.
    arrow->x = a.x < 0 ? ed.screen.width() + a.x : a.x;
    arrow->y = kArrowY;
    arrow->rotation = a.rotation;
    arrow->setTapListener([onTap = std::move(onTap)](const engine::TapEvent&) {
        onTap();
        // Consumed, so the tap does not also reach the rink picture below.
        return true;
    });
    return arrow;
}

void makeNudgeArrows(Editor& ed, std::array<engine::Image*, 4>& arrows, const ArrowPlace (&places)[4], bool red) {
    for (size_t i = 0; i < arrows.size(); ++i) {
        // The array index becomes the direction, so a table whose rows leave the enum's order
        // would give its arrows the wrong nudge.
        const Nudge direction = Nudge(i);
        arrows[i] = makeArrow(ed, places[i], "arrow.png", [&ed, red, direction] { nudgeTeam(ed, red, direction); });
    }
}

// Shown only while playbook 1 holds formations.
void makeFormationArrows(Editor& ed) {
    HeaderArrows& a = ed.arrows;
    a.previousFormation = makeArrow(ed, kPreviousFormation, "arrowdouble.png", [&ed] { showPreviousFormation(ed); });
    a.nextFormation = makeArrow(ed, kNextFormation, "arrowdouble.png", [&ed] { showNextFormation(ed); });
    a.previousFormation->visible = a.nextFormation->visible = !ed.formationList.empty();
}

void makeTopControls(Editor& ed) {
    double w = ed.screen.width();
    // Left is the centre less half the width, which centres the button: at 1024 wide with the
    // centre at 512, it runs from 435.2 to 588.8.
    ed.kit->button({.name = "BUT_OK",
                     .at = {.group = ed.scene, .left = ed.screen.centreX() - 0.075 * w, .top = 0, .width = 0.15 * w, .height = 50},
                     .caption = "Start",
                     .textSize = 24,
                     .textColor = engine::Color{1, 1, 1, 1},
                     .onRelease = [&ed] { startRecording(ed); }});
    // Record mode only, where the nudge arrows are in place mode.
    ed.kit->button({.name = "BUT_EXPORT",
                     .at = {.group = ed.scene, .left = 8, .top = 0, .width = 0.15 * w, .height = 50},
                     .caption = "Export",
                     .textSize = 24,
                     .textColor = engine::Color{1, 1, 1, 1},
                     .onRelease = [&ed] { services::raise(ed.hooks.exportPlay); }});
    // Takes the rest of the header from 475 to the right edge, 549 units on a screen 1024 wide.
    ed.kit->label({.name = "playname",
                    .at = {.group = ed.scene, .left = 475, .top = 0, .width = w - 475, .height = 40},
                    .caption = "",
                    .textSize = 20,
                    .align = engine::Align::Left});
}

void makeHeaderStrip(Editor& ed) {
    auto* strip = ed.kit->label({.name = "lblBack",
                                  .at = {.group = ed.scene, .left = 0, .top = -1, .width = double(ed.screen.width()), .height = 40},
                                  .caption = "",
                                  .textSize = 26,
                                  .border = true});
    // Above the rink, below everything else.
    strip->group().toBack();
    // Sent back after the strip, so the rink ends up lowest; in the reverse order the strip would
    // lie under it.
    ed.rink->toBack();
}

void listenForBackKey(Editor& ed) {
    // Back answers the window or dialog on top and only with nothing open asks to exit; Enter
    // presses a dialog's default button.
    ed.runtime.stage().addKeyListener([&ed](const engine::KeyEvent& e) {
        if (e.phase != "down") return false;
        if (e.name == "enter") return gui::answerTopmost(*ed.kit, gui::DialogKey::Enter);
        if (e.name != "back") return false;
        if (!gui::answerTopmost(*ed.kit, gui::DialogKey::Back)) services::raise(ed.hooks.backKey);
        // Back is consumed whether a dialog or the hook took it, while Enter is consumed only if
        // answerTopmost says so.
        return true;
    });
}

// Must follow addBalls, since it moves ball 1 out of the row laid there.
void putFirstBallAtCentre(Editor& ed) {
    model::Ball& ball = ed.play.ball(1);
    ball.x = ed.screen.width() / 2.0;
    ball.y = ed.screen.height() / 2.0;
    ball.visible = true;
    ed.ballGestures[1] = true;
    ed.play.ballsInPlay = 1;
}

}  // namespace

void createEditorScene(Editor& ed, engine::Group& scene) {
    // Set first, because showRink and the control makers below add to ed.scene.
    ed.scene = &scene;
    view::beginPlayView(ed.view, scene);
    showRink(ed, ed.settings.rinkNumber);
    makeTopControls(ed);
    makeUndoButtons(ed);
    makeCommandBar(ed);
    makeHeaderStrip(ed);
    makeNudgeArrows(ed, ed.arrows.redNudges, kRedNudges, true);
    makeNudgeArrows(ed, ed.arrows.blueNudges, kBlueNudges, false);
    // Read before makeFormationArrows, which decides from this list whether its arrows start out
    // visible.
    ed.formationList = storage::formationFiles(*ed.files);
    makeFormationArrows(ed);
    for (engine::Image* a : ed.arrows.all()) a->toFront();
    editor::addThingLayers(ed);

    editor::addPylons(ed);
    editor::addPlayers(ed);
    editor::addBalls(ed);
    // Walks the players addPlayers has just made, so it cannot come earlier.
    editor::repositionPlayers(ed);
    placeModeOn(ed);
    putFirstBallAtCentre(ed);
    listenForBackKey(ed);
    ed.runtime.addFrameListener([&ed] { editor::onFrameTick(ed); });
    // Closes a settled step before new input is handled, so the next gesture opens a step of its
    // own.
    ed.runtime.stage().setInputListener([&ed] { editor::settleChange(ed); });
    // Raised last, so whatever answers the hook finds the scene, entities and listeners in place.
    services::raise(ed.hooks.editorReady);
}

}  // namespace editor
