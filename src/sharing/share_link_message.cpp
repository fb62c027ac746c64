#include "sharing/share_link_message.h"

#include "app/context.h"
#include "app/modal.h"
#include "gui/kit.h"

namespace sharing {

void showShareLink(app::Context& ctx, const std::string& link) {
    ctx.modal.windowOpen = true;
    ctx.kit->confirm({.name = "WIN_LINK",
                      .title = "Share Link",
                      .caption = link,
                      .buttons = {{"Copy Link", 15}, {"Close", 16}},
                      .widthShare = 0.65,
                      .fadeMs = 0,
                      .onPress = nullptr,
                      .onRelease = [&ctx, link](int button) {
                          if (button == 1) ctx.runtime.clipboard().setText(link);
                          ctx.modal.releaseWindowAfter(ctx.runtime, 200);
                      }});
}

}  // namespace sharing
