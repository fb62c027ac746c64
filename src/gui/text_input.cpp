#include "gui/text_input.h"

#include <algorithm>

#include "gui/draw.h"
#include "gui/kit.h"
#include "gui/press.h"
#include "gui/utf8.h"

namespace gui {

TextInput::TextInput(Kit& kit, TextInputSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

double TextInput::naturalHeight(double) const { return kit_.px(kit_.theme().metrics.inputHeight); }

void TextInput::build() {
    const auto& c = kit_.theme().colors;
    const auto& m = kit_.theme().metrics;
    Box box{0, 0, box_.width, box_.height};
    border_ = addRect(*root_, box, c.fieldBorder, kit_.px(m.buttonRadius));
    double b = kit_.px(m.border) * 1.5;
    auto* fill = addRect(*root_, {b, b, box.width - 2 * b, box.height - 2 * b}, c.field, kit_.px(m.buttonRadius) - b);
    text_ = addText(*root_, style(), "", c.text);
    caret_ = addRect(*root_, {0, box.height * 0.22, kit_.px(2), box.height * 0.56}, c.accent);
    listen(*fill, pressListener(kit_.stage(), *fill, {.up = [this] {
                                    if (spec_.onTap) spec_.onTap();
                                    if (alive()) kit_.keyboard().openOn(*this);
                                }}));
    drawText();
}

TextStyle TextInput::style() const {
    return kit_.text(Font::Regular, spec_.textSize > 0 ? spec_.textSize : kit_.theme().metrics.textSize + 1);
}

void TextInput::drawText() {
    double pad = kit_.px(kit_.theme().metrics.padding) * 0.7;
    double room = box_.width - 2 * pad - caret_->width;
    gui::setText(*text_, style(), fittingTail(style(), spec_.text, room));
    placeText(*text_, engine::Align::Left, pad, 0, box_.height / 2);
    caret_->x = pad + text_->width + kit_.px(2);
    caret_->visible = focused_;
    border_->fill = focused_ ? kit_.theme().colors.accent : kit_.theme().colors.fieldBorder;
}

bool TextInput::accepts(const std::string& character) const {
    if (spec_.accepts.empty()) return true;
    auto allowed = utf8::split(spec_.accepts);
    return std::find(allowed.begin(), allowed.end(), character) != allowed.end();
}

void TextInput::setText(const std::string& text) {
    spec_.text = text;
    drawText();
}

void TextInput::edit(const std::string& text) {
    setText(text);
    if (spec_.onChange) spec_.onChange(spec_.text);
}

void TextInput::setFocused(bool focused) {
    focused_ = focused;
    drawText();
}

void TextInput::describeInto(nlohmann::json& out) const { out["text"] = spec_.text; }

}  // namespace gui
