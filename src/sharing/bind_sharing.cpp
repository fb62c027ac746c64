#include "sharing/bind_sharing.h"

#include "app/context.h"
#include "sharing/upload.h"

namespace sharing {

void bindSharing(app::Context& ctx) {
    ctx.hooks.offerUpload = [&ctx] { ShowResponse(ctx, "Upload this play?"); };
}

}  // namespace sharing
