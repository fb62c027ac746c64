#include "windows/startup_notices.h"

#include "app/context.h"
#include "app/modal.h"
#include "windows/help_window.h"
#include "windows/rating.h"

namespace windows {

void showStartupNotices(app::Context& ctx) {
    if (ctx.settings.fileTooLarge) {
        ctx.modal.windowOpen = true;
        app::showAlert(*ctx.kit, ctx.modal, storage::kSettingsTooLargeMessage);
    } else if (ctx.settings.helpAtStartup()) {
        ctx.modal.showWindow = true;
        showWindowHelp(ctx);
    } else if (ctx.settings.showMessage) {
        ctx.modal.windowOpen = true;
        app::showAlert(*ctx.kit, ctx.modal, "Position your Players and then press Start.");
    }
    rateThis(ctx);
}

}  // namespace windows
