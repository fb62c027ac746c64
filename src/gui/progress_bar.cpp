/*
 * Draws a rounded track with a fill whose width follows the value, and a centred text over it.
 * build() creates the shapes once; the setters store the new value or text and call showValue(),
 * which redraws both. The setters need build() to have run, because fill_ and text_ are null until
 * then.
 */
#include "gui/progress_bar.h"

#include <algorithm>

#include "gui/draw.h"
#include "gui/kit.h"

namespace gui {

ProgressBar::ProgressBar(Kit& kit, ProgressSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

double ProgressBar::naturalHeight(double) const { return kit_.px(kit_.theme().metrics.progressHeight); }

void ProgressBar::build() {
    const auto& m = kit_.theme().metrics;
    const auto& c = kit_.theme().colors;
    double r = box_.height / 2, border = kit_.px(m.border) * 1.5;
    addRect(*root_, {0, kit_.px(m.shadowOffset), box_.width, box_.height}, c.shadow, r);
    addFramed(*root_, {0, 0, box_.width, box_.height}, c.windowBorder, c.track, r, border);
    // Leaves a gap of two borders on each side: a 200 by 20 bar with border 1.5 gets an inner box
    // of 194 by 14 at (3, 3).
    inner_ = {border * 2, border * 2, box_.width - 4 * border, box_.height - 4 * border};
    fill_ = addGradient(*root_, inner_, c.accent, c.accentBottom, inner_.height / 2);
    text_ = addText(*root_, kit_.text(Font::Bold, m.textSize * 0.9), "", c.text);
    showValue();
}

void ProgressBar::showValue() {
    // With that inner box, 0.5 gives a fill 97 wide, while 0.01 would give 1.94 and is raised to
    // 14.
    double f = std::clamp(spec_.value, 0.0, 1.0);
    // A sliver narrower than its rounded ends would draw badly: start at the height.
    double w = f > 0 ? std::max(inner_.height, f * inner_.width) : 0;
    setBox(*fill_, {inner_.left, inner_.top, w, inner_.height});
    fill_->visible = f > 0;
    // The gui:: is needed: inside this class a plain setText names the member.
    gui::setText(*text_, kit_.text(Font::Bold, kit_.theme().metrics.textSize * 0.9), spec_.text);
    placeText(*text_, engine::Align::Center, 0, box_.width, box_.height / 2);
}

void ProgressBar::setValue(double value) {
    spec_.value = value;
    showValue();
}

void ProgressBar::setText(const std::string& text) {
    spec_.text = text;
    showValue();
}

void ProgressBar::describeInto(nlohmann::json& out) const {
    out["value"] = spec_.value;
    out["text"] = spec_.text;
}

}  // namespace gui
