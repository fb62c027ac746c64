#include "editor/scene.h"
#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "editor/placement.h"
#include "editor/start.h"

#include "editor/command_bar.h"
#include "editor/editor.h"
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

namespace editor {

namespace {

constexpr double kArrowSize = 40;
constexpr double kArrowY = 24;

struct ArrowPlace {
    int number;
    double x;  // negative: from the right edge
    double rotation;
};

// The eight nudge arrows and the two formation arrows.
constexpr ArrowPlace kArrows[] = {
    {1, 24, -90},   {2, 74, 90},   {3, 124, -180},  {4, 174, 0},   {5, -174, -90},
    {6, -124, 90},  {7, -74, -180}, {8, -24, 0},    {11, 224, -180}, {12, 274, 0},
};

void makeArrow(Editor& ed, const ArrowPlace& a) {
    const char* file = a.number > 8 ? "arrowdouble.png" : "arrow.png";
    auto* arrow = ed.scene->add<engine::Image>(file, kArrowSize, kArrowSize);
    arrow->name = "arrow" + std::to_string(a.number);
    arrow->x = a.x < 0 ? ed.screen.width() + a.x : a.x;
    arrow->y = kArrowY;
    arrow->rotation = a.rotation;
    int n = a.number;
    arrow->setTapListener([&ed, n](const engine::TapEvent&) {
        if (n <= 8)
            onNudgeArrow(ed, n);
        else if (n == 11)
            showPreviousFormation(ed);
        else
            showNextFormation(ed);
        return true;
    });
    if (n > 8) arrow->visible = false;
    ed.arrows[n] = arrow;
}

void makeTopControls(Editor& ed) {
    double w = ed.screen.width();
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
        return true;
    });
}

void putFirstBallAtCentre(Editor& ed) {
    model::Ball* ball = ed.play.balls[0];
    ball->x = ed.screen.width() / 2.0;
    ball->y = ed.screen.height() / 2.0;
    ball->visible = true;
    ball->gestures = true;
    ed.play.ballsInPlay = 1;
}

}  // namespace

void createEditorScene(Editor& ed, engine::Group& scene) {
    ed.scene = &scene;
    ed.lineLayer = scene.add<engine::Group>();
    ed.lineLayer->name = "linegroup";
    showRink(ed, ed.settings.field);
    makeTopControls(ed);
    makeUndoButtons(ed);
    makeCommandBar(ed);
    makeHeaderStrip(ed);
    for (const auto& a : kArrows)
        if (a.number <= 8) makeArrow(ed, a);
    ed.formationList = storage::formationFiles(*ed.files);
    for (const auto& a : kArrows)
        if (a.number > 8) makeArrow(ed, a);
    if (!ed.formationList.empty()) ed.arrows[11]->visible = ed.arrows[12]->visible = true;
    for (const auto& a : kArrows) ed.arrows[a.number]->toFront();

    editor::addPylons(ed);
    editor::addPlayers(ed);
    editor::addBalls(ed);
    editor::repositionPlayers(ed);
    placeModeOn(ed);
    putFirstBallAtCentre(ed);
    listenForBackKey(ed);
    ed.runtime.addFrameListener([&ed] { editor::onFrameTick(ed); });
    ed.runtime.stage().setInputListener([&ed] { editor::settleChange(ed); });
    services::raise(ed.hooks.editorReady);
}

}  // namespace editor
