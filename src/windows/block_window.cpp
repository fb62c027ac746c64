#include "windows/block_window.h"

#include <algorithm>
#include <functional>

#include "app/context.h"
#include "app/modal.h"
#include "editor/path_lines.h"
#include "gui/kit.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_BLOCK";

// Copies the player's five slots of frame 1 into every later frame.
void eraseMovement(app::Context& ctx, int teamSlot) {
    if (ctx.players.empty()) return;
    const model::Frame& first = ctx.players.front();
    int base = model::playerBase(teamSlot);
    for (size_t f = 1; f < ctx.players.size(); ++f)
        for (int n = 1; n <= 5; ++n) ctx.players[f].set(base + n, first.get(base + n));
}

void setBlockCode(app::Context& ctx, int code, int teamSlot) {
    if (ctx.players.empty()) return;
    ctx.players.front().set(model::playerBase(teamSlot) + model::player_slot::code, model::Slot::number(code));
}

// Stacked from the top, across the window.
void addButton(app::Context& ctx, const char* name, const char* caption, double height, std::function<void()> action) {
    double width = ctx.GUI->find<gui::Window>(kWindow)->contentWidth();
    ctx.GUI->button({.name = name,
                     .at = {.window = kWindow, .width = width, .height = height},
                     .caption = caption,
                     .onRelease = std::move(action)});
}

}  // namespace

void showWindowBlock(app::Context& ctx, int teamSlot) {
    ctx.windowopen = true;
    gui::Window* window = ctx.GUI->window({.name = kWindow,
                                           .title = "Block",
                                           .width = gui::Extent::share(0.3),
                                           .height = gui::Extent::share(0.45),
                                           .fadeMs = 500,
                                           .onClose = [&ctx] { closeWindowBlock(ctx, kNoChange, 0); }});
    // Three buttons share the window's height where the theme's buttons would not fit.
    const auto& m = ctx.GUI->theme().metrics;
    double gap = ctx.GUI->px(m.spacing);
    double height = std::min(ctx.GUI->px(m.buttonHeight), (window->contentHeight() - 2 * gap) / 3);
    addButton(ctx, "BUT_BLOCK", "Block", height, [&ctx, teamSlot] {
        ctx.block = kBlock;
        closeWindowBlock(ctx, kBlock, teamSlot);
    });
    addButton(ctx, "BUT_MOVE", "Move", height, [&ctx, teamSlot] {
        ctx.block = kMove;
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
    ctx.touchtimer = 0;
    editor::clearLines(ctx);
    editor::drawLines(ctx, 0);
    app::releaseFlagsAfter(ctx, 100);
    ctx.GUI->destroy(kWindow);
}

}  // namespace windows
