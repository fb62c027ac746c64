/*
 * Fills the hooks held in the Context with closures over the app's parts, so that a caller holding
 * only the hooks can raise the exit question or the export choice.
 */
#include "app/bindings.h"

#include "app/commands.h"
#include "app/context.h"
#include "app/exit_question.h"
#include "editor/command_bar.h"
#include "editor/drawing.h"
#include "editor/flight.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "editor/placement.h"
#include "editor/start.h"
#include "windows/export_window.h"
#include "services/modal.h"
#include "sharing/bind_sharing.h"
#include "storage/playbooks.h"
#include "windows/save_window.h"
#include "windows/window_bindings.h"

namespace app {

void bindAll(Context& ctx) {
    // The closures set here capture ctx by reference, so the Context must stay in place while a
    // hook can run.
    services::Hooks& h = ctx.hooks;
    h.backKey = [&ctx] { askToExit(ctx); };
    bindCommands(ctx);
    sharing::bindSharing(ctx.sharing);
    h.exportPlay = [&ctx] { windows::showExportChoice(ctx.editor, ctx.exports); };
    windows::bindWindows(ctx.editor);
    windows::bindSaveWindow(ctx.editor);
}

}  // namespace app
