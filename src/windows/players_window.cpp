#include "windows/players_window.h"

#include "app/context.h"
#include "app/modal.h"
#include "editor/modes.h"
#include "gui/kit.h"
#include "model/entities.h"
#include "model/reset.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_PLAYERS";

void addCount(app::Context& ctx, const char* label, int min, int max, int& count, const char* bubble) {
    gui::Place at{.window = kWindow};
    ctx.GUI->label({.at = at, .caption = label});
    ctx.GUI->slider(
        {.at = at, .min = min, .max = max, .value = count, .bubblePrefix = bubble, .onChange = [&count](int value) {
             count = value;
         }});
}

}  // namespace

void showWindowPlayers(app::Context& ctx) {
    ctx.windowopen = true;
    ctx.GUI->window({.name = kWindow,
                     .title = "Players",
                     .width = gui::Extent::units(500),
                     .height = gui::Extent::fit(),
                     .fadeMs = 500,
                     .onClose = [&ctx] {
                         storage::saveSettings(*ctx.files, ctx.mySettings);
                         closeWindowPlayers(ctx);
                     }});
    addCount(ctx, "Number of Red Players:", 1, 6, ctx.mySettings.redplayers, "Players: ");
    addCount(ctx, "Number of Blue Players:", 0, 6, ctx.mySettings.blueplayers, "Players: ");
    addCount(ctx, "Number of Pylons:", 0, 10, ctx.pylons, "Pylons ");
}

void closeWindowPlayers(app::Context& ctx) {
    storage::saveSettings(*ctx.files, ctx.mySettings);
    ctx.runtime.cancel(ctx.timer1);
    ctx.GUI->destroy(kWindow);
    editor::placeModeOn(ctx);
    model::resetPlayers(ctx);
    model::addplayers(ctx);
    model::addpylons(ctx);
    model::repositionPlayers(ctx);
    app::releaseFlagsAfter(ctx, 100);
}

}  // namespace windows
