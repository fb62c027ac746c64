/*
 * Builds a modal panel in two stages. The constructor lays down the dim layer and then the panel's
 * parts, back to front, for a fixed width. The shadow, border and body start with empty boxes
 * because the height is not known yet; setHeight gives them their size and centres the panel, and
 * can run again when the height changes.
 */
#include "gui/window_frame.h"

#include "gui/draw.h"
#include "gui/icons.h"
#include "gui/kit.h"

namespace gui {

namespace {

// Covers the whole screen, letterbox included, and swallows every touch and tap.
void addDim(Kit& kit, engine::Group& root) {
    double w = kit.screen().width, h = kit.screen().height;
    // One screen beyond each edge: for a width of 1000 it spans -1000 to 2000.
    auto* dim = addRect(root, {-w, -h, 3 * w, 3 * h}, kit.theme().colors.dim);
    dim->setTouchListener([](const engine::TouchEvent&) { return true; });
    dim->setTapListener([](const engine::TapEvent&) { return true; });
}

}  // namespace

WindowFrame::WindowFrame(Kit& kit, engine::Group& root, const std::string& title, double width, bool closeBox)
    : kit_(kit), width_(width) {
    const auto& m = kit.theme().metrics;
    const auto& c = kit.theme().colors;
    addDim(kit, root);
    panel_ = root.add<engine::Group>();
    double radius = kit.px(m.radius), border = kit.px(m.border), titleH = kit.px(m.titleHeight);

    shadow_ = addRect(*panel_, {}, c.shadow, radius);
    border_ = addRect(*panel_, {}, c.windowBorder, radius);
    // The radius shrinks by the border so the inner corners follow the outer ones.
    body_ = addRect(*panel_, {}, c.window, radius - border);
    body_->setTouchListener([](const engine::TouchEvent&) { return true; });

    // The title bar: rounded at the top, square where it meets the body.
    Box bar{border, border, width - 2 * border, titleH - border};
    addGradient(*panel_, bar, c.titleTop, c.titleBottom, radius - border);
    // At most half the bar, so the square strip never reaches the rounded top corners.
    double patch = std::min(radius, bar.height / 2);
    // Starts at the colour the bar has at that height, so no seam shows: with a bar of 40 and a
    // patch of 10, the mix is 30 / 40 = 0.75.
    addGradient(*panel_, {bar.left, bar.bottom() - patch, bar.width, patch},
                mix(c.titleTop, c.titleBottom, (bar.height - patch) / bar.height), c.titleBottom);
    addRect(*panel_, {border, titleH - border, width - 2 * border, border}, c.titleLine);

    double pad = kit.px(m.padding);
    auto* icon = addText(*panel_, kit.text(Font::Icons, m.titleTextSize + 2), kit.theme().icon(icons::kComment), c.text);
    placeText(*icon, engine::Align::Left, pad, 0, titleH / 2);
    auto* text = addText(*panel_, kit.text(Font::Bold, m.titleTextSize), title, c.text);
    // Needs the icon's measured width, so the icon is made first.
    placeText(*text, engine::Align::Left, pad + icon->width + kit.px(m.iconGap), 0, titleH / 2);

    if (closeBox) {
        double r = kit.px(m.closeSize) / 2;
        closeDisc_ = panel_->add<engine::Circle>(r);
        // The disc's right edge ends pad / 2 + border short of the panel's.
        closeDisc_->x = width - pad / 2 - r - border;
        closeDisc_->y = titleH / 2;
        closeDisc_->fill = mix(c.titleBottom, {0, 0, 0, 1}, 0.3);
        auto* mark = addText(*panel_, kit.text(Font::Icons, m.titleTextSize), kit.theme().glyph("close"), c.text);
        mark->x = closeDisc_->x;
        mark->y = closeDisc_->y;
        // A generous touch target: the title bar's height, square, at its right end.
        close_ = addSurface(*panel_, {width - titleH, 0, titleH, titleH});
    }

    content_ = panel_->add<engine::Group>();
    content_->x = pad;
    content_->y = titleH + pad;
}

// Must match the content group's offset, titleH + pad, plus one more pad below.
double WindowFrame::chromeHeight() const {
    const auto& m = kit_.theme().metrics;
    return kit_.px(m.titleHeight) + 2 * kit_.px(m.padding);
}

double WindowFrame::contentWidth() const { return width_ - 2 * kit_.px(kit_.theme().metrics.padding); }

void WindowFrame::setHeight(double height) {
    height_ = height;
    double border = kit_.px(kit_.theme().metrics.border);
    setBox(*shadow_, {0, kit_.px(kit_.theme().metrics.shadowOffset), width_, height});
    setBox(*border_, {0, 0, width_, height});
    // Inset on each side, so the border rectangle behind shows as an outline.
    setBox(*body_, {border, border, width_ - 2 * border, height - 2 * border});
    panel_->x = (kit_.screen().width - width_) / 2;
    panel_->y = (kit_.screen().height - height) / 2;
}

void WindowFrame::setCloseLook(bool pressed) {
    if (!closeDisc_) return;
    const auto& c = kit_.theme().colors;
    // The released colour repeats the constructor's mix; change both together.
    closeDisc_->fill = pressed ? c.danger : mix(c.titleBottom, {0, 0, 0, 1}, 0.3);
}

}  // namespace gui
