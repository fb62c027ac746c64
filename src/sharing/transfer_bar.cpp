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
    if (ctx.barTransfers++ > 0 && ctx.GUI->find(kBar)) return;
    double width = ctx.screenWidth * kWidthShare;
    ctx.GUI->progressBar({.name = kBar,
                          .at = {.left = (ctx.screenWidth - width) / 2, .top = kTop, .width = width},
                          .value = 0,
                          .text = barText(0)});
}

void stepTransferBar(app::Context& ctx, double step) {
    auto* bar = ctx.GUI->find<gui::ProgressBar>(kBar);
    if (!bar) return;
    double value = bar->value() < 1 ? bar->value() + step : 0;
    bar->setValue(value);
    bar->setText(barText(value));
}

void endTransferOnBar(app::Context& ctx) {
    ctx.barTransfers = std::max(0, ctx.barTransfers - 1);
    if (ctx.barTransfers == 0 && ctx.GUI->find(kBar)) ctx.GUI->destroy(kBar);
}

}  // namespace sharing
