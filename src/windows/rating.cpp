#include "windows/rating.h"

#include <limits>

#include "app/context.h"
#include "app/native_alert.h"

namespace windows {

namespace {

constexpr int kPromptRun = 3;
constexpr int kAnswered = 6;

void answer(app::Context& ctx, int button) {
    if (button == 1) {
        if (ctx.device.platformName() == "iPhone OS") {
            ctx.device.openURL(KORVALO_REVIEW_URL);
        } else {
            ctx.device.showRatingPopup({"google", "samsung", "amazon", "nook"});
            ctx.settings.timesrun = kAnswered;
        }
    } else {
        ctx.settings.timesrun = 0;
    }
    storage::saveSettings(*ctx.files, ctx.settings);
}

}  // namespace

void rateThis(app::Context& ctx) {
    // The count stops at the largest number rather than wrapping round.
    const int before = ctx.settings.timesrun.value_or(0);
    const int run = before < std::numeric_limits<int>::max() ? before + 1 : before;
    ctx.settings.timesrun = run;
    if (run != kPromptRun) {
        storage::saveSettings(*ctx.files, ctx.settings);
        return;
    }
    ctx.nativeAlerts.show({.title = "Do you like Korvalo?",
                               .message = "Please let us know what you think",
                               .buttons = {"OK", "Later"},
                               .onComplete = [&ctx](int button) { answer(ctx, button); }});
}

}  // namespace windows
