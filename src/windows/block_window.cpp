#include "windows/block_window.h"
#include "editor/editor.h"

#include <algorithm>
#include <functional>

#include "app/context.h"
#include "app/modal.h"
#include "editor/path_lines.h"
#include "editor/undo.h"
#include "gui/kit.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_BLOCK";

// Copies the player's five slots of frame 1 into every later frame.
void eraseMovement(app::Context& ctx, int teamSlot) {
    if (ctx.play.frames.empty()) return;
    const model::Frame& first = ctx.play.frames.front();
    int base = model::playerBase(teamSlot);
    for (size_t f = 1; f < ctx.play.frames.size(); ++f)
        for (int n = 1; n <= 5; ++n) ctx.play.frames[f].set(base + n, first.get(base + n));
}

void setBlockCode(app::Context& ctx, int code, int teamSlot) {
    if (ctx.play.frames.empty()) return;
    ctx.play.frames.front().set(model::playerBase(teamSlot) + model::player_slot::code, model::Slot::number(code));
}

// Stacked from the top, across the window.
void addButton(app::Context& ctx, const char* name, const char* caption, double height, std::function<void()> action) {
    double width = ctx.kit->find<gui::Window>(kWindow)->contentWidth();
    ctx.kit->button({.name = name,
                     .at = {.window = kWindow, .width = width, .height = height},
                     .caption = caption,
                     .onRelease = std::move(action)});
}

}  // namespace

void showWindowBlock(app::Context& ctx, int teamSlot) {
    editor::beginChange(*ctx.editor);
    ctx.modal.windowOpen = true;
    gui::Window* window = ctx.kit->window({.name = kWindow,
                                           .title = "Block",
                                           .width = gui::Extent::share(0.3),
                                           .height = gui::Extent::share(0.45),
                                           .fadeMs = 500,
                                           .onClose = [&ctx] { closeWindowBlock(ctx, kNoChange, 0); }});
    // Three buttons share the window's height where the theme's buttons would not fit.
    const auto& m = ctx.kit->theme().metrics;
    double gap = ctx.kit->px(m.spacing);
    double height = std::min(ctx.kit->px(m.buttonHeight), (window->contentHeight() - 2 * gap) / 3);
    addButton(ctx, "BUT_BLOCK", "Block", height, [&ctx, teamSlot] {
        ctx.editor->block = kBlock;
        closeWindowBlock(ctx, kBlock, teamSlot);
    });
    addButton(ctx, "BUT_MOVE", "Move", height, [&ctx, teamSlot] {
        ctx.editor->block = kMove;
        closeWindowBlock(ctx, kMove, teamSlot);
    });
    addButton(ctx, "BUT_RESET", "Reset", height, [&ctx, teamSlot] { closeWindowBlock(ctx, kEraseMovement, teamSlot); });
}

void closeWindowBlock(app::Context& ctx, int code, int teamSlot) {
    bool player = teamSlot >= 1 && teamSlot <= model::kPlayers;
    if (code == kEraseMovement && player)
        eraseMovement(ctx, teamSlot);
    else if (player)
        setBlockCode(ctx, code, teamSlot);
    ctx.editor->pressFrames = 0;
    editor::clearPathLines(*ctx.editor);
    editor::drawPathLines(*ctx.editor, 0);
    ctx.modal.releaseAllAfter(ctx.runtime, 100);
    ctx.kit->destroy(kWindow);
}

}  // namespace windows
