#include "sharing/transfer_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/context.h"
#include "gui/kit.h"

namespace sharing {

namespace {

constexpr const char* kBar = "DOWNLOADBAR";
constexpr double kTop = 4;  // over the editor's header, above any window
constexpr double kWidthShare = 0.4;

// "Complete: 40%": values above 1 show as 100.
std::string barText(double value) {
    int percent = int(std::floor(std::min(value, 1.0) * 100 + 1e-9));
    return "Complete: " + std::to_string(percent) + "%";
}

}  // namespace

void beginTransferOnBar(app::Context& ctx) {
    if (ctx.sharing.barTransfers++ > 0 && ctx.kit->find(kBar)) return;
    double width = ctx.screen.width() * kWidthShare;
    ctx.kit->progressBar({.name = kBar,
                          .at = {.left = (ctx.screen.width() - width) / 2, .top = kTop, .width = width},
                          .value = 0,
                          .text = barText(0)});
}

void stepTransferBar(app::Context& ctx, double step) {
    auto* bar = ctx.kit->find<gui::ProgressBar>(kBar);
    if (!bar) return;
    double value = bar->value() < 1 ? bar->value() + step : 0;
    bar->setValue(value);
    bar->setText(barText(value));
}

void endTransferOnBar(app::Context& ctx) {
    ctx.sharing.barTransfers = std::max(0, ctx.sharing.barTransfers - 1);
    if (ctx.sharing.barTransfers == 0 && ctx.kit->find(kBar)) ctx.kit->destroy(kBar);
}

}  // namespace sharing
