/*
 * Draws wrapped text in a box and picks which lines show when not all fit. build() creates the
 * frame, line group and caret bar once; drawText() then refills the group from shownLines() and
 * places the caret. Layout is worked out afresh from text() and caret() on each call, so no line
 * positions are stored that could go stale.
 */
#include "gui/text_box.h"

#include <algorithm>

#include "gui/draw.h"
#include "gui/kit.h"
#include "gui/utf8.h"

namespace gui {

// The base class is initialised first, so it reads desc.text before desc is moved into spec_.
TextBox::TextBox(Kit& kit, TextBoxSpec desc)
    : EditableText(kit, kKind, desc.text, {.breaksLines = true}), spec_(std::move(desc)) {}

TextStyle TextBox::style() const {
    return kit_.text(Font::Regular, spec_.textSize > 0 ? spec_.textSize : kit_.theme().metrics.textSize);
}

double TextBox::inset() const { return kit_.px(kit_.theme().metrics.padding) * 0.6; }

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
    caretLook_ = addRect(*root_, {0, 0, kit_.px(2), lineHeight(style()) * 0.8}, c.accent);
    if (spec_.onPress)
        listen(*surface, [this](const engine::TouchEvent& e) {
            if (e.phase == engine::Phase::Began) spec_.onPress();
            return true;
        });
    drawText();
}

// Whole lines only, and at least one: height 100, inset 8 and line height 30 give 84 / 30 = 2.8,
// so 2.
size_t TextBox::linesFit() const {
    return size_t(std::max(1.0, (box_.height - 2 * inset()) / lineHeight(style())));
}

// The text before the caret laid out alone: its last line ends at the caret.
TextBox::CaretSpot TextBox::caretSpot() const {
    // The caret counts code points but substr() takes bytes, hence offsetOf(): after a two-byte
    // "é" the caret is 1 and the offset 2.
    std::string before = text().substr(0, utf8::offsetOf(text(), caret()));
    auto lines = layoutLines(style(), before, box_.width - 2 * inset());
    // Relies on layoutLines() giving at least one line, even for empty text.
    return {lines.size() - 1, inset() + kit_.measure(style(), lines.back())};
}

std::vector<std::string> TextBox::shownLines() const {
    auto lines = layoutLines(style(), text(), box_.width - 2 * inset());
    // With 10 lines, room for 4 and the caret on line index 6, end is 7 and begin 3. Lines below
    // the caret's are left out even if there is room.
    size_t end = focused() ? std::min(lines.size(), caretSpot().line + 1) : lines.size();
    size_t begin = end > linesFit() ? end - linesFit() : 0;
    return {lines.begin() + long(begin), lines.begin() + long(end)};
}

void TextBox::drawText() {
    lines_->removeAll();
    double pad = inset(), h = lineHeight(style());
    double y = pad + h / 2;
    auto shown = shownLines();
    for (const auto& line : shown) {
        auto* t = addText(*lines_, style(), line, kit_.theme().colors.text);
        placeText(*t, engine::Align::Left, pad, 0, y);
        y += h;
    }
    caretLook_->visible = focused();
    if (!focused()) return;
    // The shown lines end with the caret's.
    caretLook_->x = std::min(caretSpot().x, box_.width - pad) + kit_.px(1);
    // The bar is 0.8 of a line high, so starting 0.9 of a line above the bottom of the last one
    // leaves 0.1 free at each end.
    caretLook_->y = pad + h * (double(shown.size()) - 0.9);
}

void TextBox::changed() {
    if (spec_.onChange) spec_.onChange(text());
}

void TextBox::describeInto(nlohmann::json& out) const { out["text"] = text(); }

}  // namespace gui
