#include "sharing/bind_sharing.h"

#include "app/context.h"
#include "sharing/download_window.h"
#include "sharing/upload.h"

namespace sharing {

void bindSharing(app::Context& ctx) {
    ctx.hooks.offerUpload = [&ctx] { ShowResponse(ctx, "Upload this play?"); };
    ctx.hooks.command[13] = [&ctx] {
        ctx.showwindow = true;
        showWindowDownload(ctx);
    };
}

}  // namespace sharing
