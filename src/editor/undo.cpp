#include "editor/undo.h"
#include "editor/editor.h"

#include <memory>

#include "app/context.h"
#include "editor/edit_step.h"
#include "gui/kit.h"

namespace editor {

namespace {

bool settled(const app::Context& ctx) {
    return !ctx.editor->flight && !ctx.runtime.stage().anyTouching() && !(ctx.kit && ctx.kit->modalShowing());
}

template <class Move>
bool moveInHistory(app::Context& ctx, Move move) {
    if (!canUndoNow(ctx)) return false;
    ctx.history.close();
    ctx.runtime.cancel(ctx.editor->playbackTimer);
    return move(ctx.history);
}

}  // namespace

void beginChange(app::Context& ctx) {
    if (ctx.history.isOpen()) return;
    app::raise(ctx.hooks.stepBegins);
    ctx.history.open(std::make_unique<EditStep>(ctx));
}

void settleChange(app::Context& ctx) {
    if (ctx.history.isOpen() && settled(ctx)) ctx.history.close();
}

void endChange(app::Context& ctx) { ctx.history.close(); }

bool canUndoNow(const app::Context& ctx) { return settled(ctx) && ctx.nativeAlerts.empty(); }

bool undo(app::Context& ctx) {
    return moveInHistory(ctx, [](model::History& h) { return h.undo(); });
}

bool redo(app::Context& ctx) {
    return moveInHistory(ctx, [](model::History& h) { return h.redo(); });
}

void onFingersTogether(app::Context& ctx) {
    if (!ctx.editor->flight) ctx.history.abandonOpen();
}

void onFingersTap(app::Context& ctx, int fingers) {
    if (fingers == 2) undo(ctx);
    else if (fingers == 3) redo(ctx);
}

}  // namespace editor
