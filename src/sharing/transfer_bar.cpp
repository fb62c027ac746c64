/*
 * Lets several transfers share one progress bar by counting them: the first shows it and the last
 * to end destroys it, so each begin needs exactly one end.
 */
#include "sharing/transfer_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/kit.h"
#include "services/screen_metrics.h"

namespace sharing {

namespace {

constexpr const char* kBar = "DOWNLOADBAR";
constexpr double kTop = 4;  // over the editor's header, above any window
constexpr double kWidthShare = 0.4;

// "Complete: 40%": values above 1 show as 100.
std::string barText(double value) {
    // The small addend keeps rounding errors from losing a percent: 0.29 * 100 comes out just
    // under 29 and would floor to 28.
    int percent = int(std::floor(std::min(value, 1.0) * 100 + 1e-9));
    return "Complete: " + std::to_string(percent) + "%";
}

}  // namespace

void beginTransferOnBar(gui::Kit& kit, const services::Screen& screen, int& transfers) {
    // The transfer is counted even when the bar already shows; a bar that has gone missing is
    // built again.
    if (transfers++ > 0 && kit.find(kBar)) return;
    double width = screen.width() * kWidthShare;
    kit.progressBar({.name = kBar,
                     .at = {.left = (screen.width() - width) / 2, .top = kTop, .width = width},
                     .value = 0,
                     .text = barText(0)});
}

void stepTransferBar(gui::Kit& kit, double step) {
    auto* bar = kit.find<gui::ProgressBar>(kBar);
    if (!bar) return;
    // Steps of 0.4 give 0.4, 0.8 and 1.2, shown as 100%, and then start over from 0.
    double value = bar->value() < 1 ? bar->value() + step : 0;
    bar->setValue(value);
    bar->setText(barText(value));
}

void endTransferOnBar(gui::Kit& kit, int& transfers) {
    // The count stops at 0, so a surplus end cannot upset the next begin.
    transfers = std::max(0, transfers - 1);
    if (transfers == 0 && kit.find(kBar)) kit.destroy(kBar);
}

}  // namespace sharing
