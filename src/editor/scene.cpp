#include "editor/scene.h"
#include "editor/editor.h"

#include "app/context.h"
#include "editor/command_bar.h"
#include "editor/frame_tick.h"
#include "editor/rink.h"
#include "editor/spawn.h"
#include "editor/undo.h"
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

void makeArrow(app::Context& ctx, const ArrowPlace& a) {
    const char* file = a.number > 8 ? "arrowdouble.png" : "arrow.png";
    auto* arrow = ctx.editor->scene->add<engine::Image>(file, kArrowSize, kArrowSize);
    arrow->name = "arrow" + std::to_string(a.number);
    arrow->x = a.x < 0 ? ctx.screen.width() + a.x : a.x;
    arrow->y = kArrowY;
    arrow->rotation = a.rotation;
    int n = a.number;
    arrow->setTapListener([&ctx, n](const engine::TapEvent&) {
        if (n <= 8)
            app::raise(ctx.hooks.nudge[n]);
        else
            app::raise(n == 11 ? ctx.hooks.previousFormation : ctx.hooks.nextFormation);
        return true;
    });
    if (n > 8) arrow->visible = false;
    ctx.editor->arrows[n] = arrow;
}

void makeTopControls(app::Context& ctx) {
    double w = ctx.screen.width();
    ctx.kit->button({.name = "BUT_OK",
                     .at = {.group = ctx.editor->scene, .left = ctx.screen.centreX() - 0.075 * w, .top = 0, .width = 0.15 * w, .height = 50},
                     .caption = "Start",
                     .textSize = 24,
                     .textColor = engine::Color{1, 1, 1, 1},
                     .onRelease = [&ctx] { app::raise(ctx.hooks.start); }});
    // Record mode only, where the nudge arrows are in place mode.
    ctx.kit->button({.name = "BUT_EXPORT",
                     .at = {.group = ctx.editor->scene, .left = 8, .top = 0, .width = 0.15 * w, .height = 50},
                     .caption = "Export",
                     .textSize = 24,
                     .textColor = engine::Color{1, 1, 1, 1},
                     .onRelease = [&ctx] { app::raise(ctx.hooks.exportPlay); }});
    ctx.kit->label({.name = "playname",
                    .at = {.group = ctx.editor->scene, .left = 475, .top = 0, .width = w - 475, .height = 40},
                    .caption = "",
                    .textSize = 20,
                    .align = engine::Align::Left});
}

void makeHeaderStrip(app::Context& ctx) {
    auto* strip = ctx.kit->label({.name = "lblBack",
                                  .at = {.group = ctx.editor->scene, .left = 0, .top = -1, .width = double(ctx.screen.width()), .height = 40},
                                  .caption = "",
                                  .textSize = 26,
                                  .border = true});
    // Above the rink, below everything else.
    strip->group().toBack();
    ctx.editor->rink->toBack();
}

void listenForBackKey(app::Context& ctx) {
    ctx.runtime.stage().addKeyListener([&ctx](const engine::KeyEvent& e) {
        if (e.name != "back" || e.phase != "down") return false;
        app::raise(ctx.hooks.backKey);
        return true;
    });
}

void putFirstBallAtCentre(app::Context& ctx) {
    model::Ball* ball = ctx.play.balls[0];
    ball->x = ctx.screen.width() / 2.0;
    ball->y = ctx.screen.height() / 2.0;
    ball->visible = true;
    ball->gestures = true;
    ctx.play.ballsInPlay = 1;
}

}  // namespace

void createEditorScene(app::Context& ctx, engine::Group& scene) {
    ctx.editor->scene = &scene;
    ctx.editor->lineLayer = scene.add<engine::Group>();
    ctx.editor->lineLayer->name = "linegroup";
    showRink(ctx, ctx.settings.field);
    makeTopControls(ctx);
    makeCommandBar(ctx);
    makeHeaderStrip(ctx);
    for (const auto& a : kArrows)
        if (a.number <= 8) makeArrow(ctx, a);
    ctx.editor->formationList = storage::formationFiles(*ctx.files);
    for (const auto& a : kArrows)
        if (a.number > 8) makeArrow(ctx, a);
    if (!ctx.editor->formationList.empty()) ctx.editor->arrows[11]->visible = ctx.editor->arrows[12]->visible = true;
    for (const auto& a : kArrows) ctx.editor->arrows[a.number]->toFront();

    editor::addPylons(ctx);
    editor::addPlayers(ctx);
    editor::addBalls(ctx);
    editor::repositionPlayers(ctx);
    app::raise(ctx.hooks.placeMode);
    putFirstBallAtCentre(ctx);
    listenForBackKey(ctx);
    ctx.runtime.addFrameListener([&ctx] { editor::onFrameTick(ctx); });
    ctx.runtime.stage().setInputListener([&ctx] { editor::settleChange(ctx); });
    app::raise(ctx.hooks.editorReady);
}

}  // namespace editor
