/*
 * Lays a text out into lines and draws the last ones that fit, one text object per line. build()
 * makes the surface and the group for the lines; drawText() then fills that group, and setText()
 * calls it again for a new text. shownLines() works the lines out afresh on each call, so it
 * always matches the current text and box.
 */
#include "gui/text_box.h"

#include "gui/draw.h"
#include "gui/kit.h"

namespace gui {

TextBox::TextBox(Kit& kit, TextBoxSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

TextStyle TextBox::style() const {
    return kit_.text(Font::Regular, spec_.textSize > 0 ? spec_.textSize : kit_.theme().metrics.textSize);
}

double TextBox::inset() const { return kit_.px(kit_.theme().metrics.padding) * 0.6; }

// Room for four lines plus the inset above and below.
double TextBox::naturalHeight(double) const { return 4 * lineHeight(style()) + 2 * inset(); }

void TextBox::build() {
    const auto& c = kit_.theme().colors;
    const auto& m = kit_.theme().metrics;
    Box box{0, 0, box_.width, box_.height};
    engine::Rect* surface;
    if (spec_.border)
        surface = addFramed(*root_, box, c.fieldBorder, c.field, kit_.px(m.buttonRadius), kit_.px(m.border));
    else
        surface = addSurface(*root_, box);
    lines_ = root_->add<engine::Group>();
    if (spec_.onPress)
        listen(*surface, [this](const engine::TouchEvent& e) {
            // Runs as the finger goes down, without waiting for it to lift.
            if (e.phase == engine::Phase::Began) spec_.onPress();
            return true;
        });
    drawText();
}

std::vector<std::string> TextBox::shownLines() const {
    double pad = inset();
    auto lines = layoutLines(style(), spec_.text, box_.width - 2 * pad);
    // Whole lines only, and at least one however low the box is: height 100 with inset 6 and lines
    // of 20 gives 4.4, so 4.
    size_t fit = size_t(std::max(1.0, (box_.height - 2 * pad) / lineHeight(style())));
    // With six lines and room for four, the first two go.
    if (lines.size() > fit) lines.erase(lines.begin(), lines.end() - long(fit));
    return lines;
}

void TextBox::drawText() {
    // The old lines must go first, or the new ones would be drawn over them.
    lines_->removeAll();
    double pad = inset(), h = lineHeight(style());
    // Lines are placed by their middle, so the first sits half a line below the inset.
    double y = pad + h / 2;
    for (const auto& line : shownLines()) {
        auto* t = addText(*lines_, style(), line, kit_.theme().colors.text);
        placeText(*t, engine::Align::Left, pad, 0, y);
        y += h;
    }
}

void TextBox::setText(const std::string& text) {
    spec_.text = text;
    drawText();
}

void TextBox::describeInto(nlohmann::json& out) const { out["text"] = spec_.text; }

}  // namespace gui
