#include "app/bindings.h"

#include "app/context.h"
#include "app/modal.h"
#include "editor/command_bar.h"
#include "editor/drawing.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "editor/placement.h"
#include "editor/take_photo.h"
#include "export/export_control.h"
#include "model/flight.h"
#include "model/playback.h"
#include "model/reset.h"
#include "model/start.h"
#include "sharing/bind_sharing.h"
#include "storage/playbooks.h"
#include "windows/load_window.h"
#include "windows/save_window.h"
#include "windows/window_bindings.h"

namespace app {

void bindAll(Context& ctx) {
    Hooks& h = ctx.hooks;
    h.start = [&ctx] { model::pressOK(ctx); };
    h.placeMode = [&ctx] { editor::placeModeOn(ctx); };
    h.backKey = [&ctx] { showExitResponse(ctx); };
    h.commandRelease = [&ctx](int slot) { editor::menuPress(ctx, slot); };
    model::bindReset(ctx);
    storage::bindPlaybooks(ctx);
    sharing::bindSharing(ctx);
    h.command[14] = [&ctx] { editor::takePhoto(ctx); };
    h.exportPlay = [&ctx] { exporting::showExportChoice(ctx); };

    // Playback and transport
    h.command[5] = [&ctx] { model::rewind(ctx); };
    h.command[7] = [&ctx] { model::play(ctx); };
    h.command[8] = [&ctx] { model::stop(ctx); };
    // Passes, shots and placement
    h.passRequest = [&ctx](int a, int r, double x1, double y1, double x2, double y2) {
        model::passball(ctx, a, r, x1, y1, x2, y2);
    };
    h.rinkTap = [&ctx](double x, double y) { editor::onTapCourt(ctx, x, y); };
    for (int n = 1; n <= 8; ++n) h.nudge[n] = [&ctx, n] { editor::onArrowTap(ctx, n); };
    // Path lines and freehand drawing
    h.pathLine = [&ctx](int player) { editor::drawLines(ctx, player); };
    h.allPathLines = [&ctx] { editor::drawLines(ctx, 0); };
    h.clearPathLines = [&ctx] { editor::clearLines(ctx); };
    h.rinkTouch = [&ctx](engine::Phase phase, double x, double y) { editor::onCourtTouch(ctx, phase, x, y); };
    h.command[16] = [&ctx] { editor::toggleDrawing(ctx); };
    windows::bindWindows(ctx);
    windows::bindLoadWindow(ctx);
    windows::bindSaveWindow(ctx);
}

}  // namespace app
