#include "app/bindings.h"

#include "app/context.h"
#include "app/modal.h"
#include "editor/command_bar.h"
#include "editor/modes.h"
#include "editor/take_photo.h"
#include "model/reset.h"
#include "model/start.h"
#include "storage/playbooks.h"

namespace app {

void bindAll(Context& ctx) {
    Hooks& h = ctx.hooks;
    h.start = [&ctx] { model::pressOK(ctx); };
    h.placeMode = [&ctx] { editor::placeModeOn(ctx); };
    h.backKey = [&ctx] { showExitResponse(ctx); };
    h.commandRelease = [&ctx](int slot) { editor::menuPress(ctx, slot); };
    model::bindReset(ctx);
    storage::bindPlaybooks(ctx);
    h.command[14] = [&ctx] { editor::takePhoto(ctx); };
}

}  // namespace app
