#include "windows/startup_notices.h"

#include "app/context.h"
#include "app/modal.h"
#include "windows/help_window.h"
#include "windows/rating.h"

namespace windows {

void showStartupNotices(app::Context& ctx) {
    if (ctx.mySettings.fileTooLarge) {
        ctx.windowopen = true;
        app::ShowAlertBox(ctx, storage::kSettingsTooLargeMessage);
    } else if (ctx.mySettings.helpAtStartup()) {
        ctx.showwindow = true;
        showWindowHelp(ctx);
    } else if (ctx.mySettings.showMessage) {
        ctx.windowopen = true;
        app::ShowAlertBox(ctx, "Position your Players and then press Start.");
    }
    rateThis(ctx);
}

}  // namespace windows
