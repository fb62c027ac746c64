#include "windows/window_bindings.h"
#include "editor/editor.h"

#include "app/context.h"
#include "windows/block_window.h"
#include "windows/player_options_window.h"
#include "windows/startup_notices.h"

namespace windows {

namespace {

// Player Options in place mode (only for the player style 1), Block in record mode.
void onLongPress(app::Context& ctx, int player) {
    if (ctx.editor->inPlaceMode && ctx.settings.playerstyle != 1) return;
    ctx.modal.windowOpen = true;
    if (ctx.editor->inPlaceMode)
        showWindowPlayerOptions(ctx, player);
    else
        showWindowBlock(ctx, player);
}

}  // namespace

void bindWindows(app::Context& ctx) {
    app::Hooks& h = ctx.hooks;
    h.longPress = [&ctx](int player) { onLongPress(ctx, player); };
    h.editorReady = [&ctx] { showStartupNotices(ctx); };
}

}  // namespace windows
