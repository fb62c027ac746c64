#include "windows/players_window.h"
#include "editor/editor.h"

#include "app/context.h"
#include "app/modal.h"
#include "editor/modes.h"
#include "editor/reset.h"
#include "editor/spawn.h"
#include "editor/undo.h"
#include "gui/kit.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_PLAYERS";

void addCount(app::Context& ctx, const char* label, int min, int max, int& count, const char* bubble) {
    gui::Place at{.window = kWindow};
    ctx.kit->label({.at = at, .caption = label});
    ctx.kit->slider(
        {.at = at, .min = min, .max = max, .value = count, .bubblePrefix = bubble, .onChange = [&count](int value) {
             count = value;
         }});
}

}  // namespace

// The counts change the play as they move, and the close rebuilds it: one step.
void showWindowPlayers(app::Context& ctx) {
    editor::beginChange(*ctx.editor);
    ctx.modal.windowOpen = true;
    ctx.kit->window({.name = kWindow,
                     .title = "Players",
                     .width = gui::Extent::units(500),
                     .height = gui::Extent::fit(),
                     .fadeMs = 500,
                     .onClose = [&ctx] {
                         storage::saveSettings(*ctx.files, ctx.settings);
                         closeWindowPlayers(ctx);
                     }});
    addCount(ctx, "Number of Red Players:", 1, 6, ctx.settings.redplayers, "Players: ");
    addCount(ctx, "Number of Blue Players:", 0, 6, ctx.settings.blueplayers, "Players: ");
    addCount(ctx, "Number of Pylons:", 0, 10, ctx.play.pylonsShown, "Pylons ");
}

void closeWindowPlayers(app::Context& ctx) {
    storage::saveSettings(*ctx.files, ctx.settings);
    ctx.runtime.cancel(ctx.editor->playbackTimer);
    ctx.kit->destroy(kWindow);
    editor::placeModeOn(*ctx.editor);
    editor::resetPlayers(*ctx.editor);
    editor::addPlayers(*ctx.editor);
    editor::addPylons(*ctx.editor);
    editor::repositionPlayers(*ctx.editor);
    ctx.modal.releaseAllAfter(ctx.runtime, 100);
}

}  // namespace windows
