#include "gui/text_input.h"

#include "gui/text_layout.h"

#include "gui/draw.h"
#include "gui/kit.h"
#include "gui/press.h"
#include "gui/utf8.h"

namespace gui {

TextInput::TextInput(Kit& kit, TextInputSpec desc)
    : EditableText(kit, kKind, desc.text, {.accepts = desc.accepts, .maxLength = desc.maxLength, .restoresEmptied = true}),
      spec_(std::move(desc)) {}

double TextInput::naturalHeight(double) const { return kit_.px(kit_.theme().metrics.inputHeight); }

void TextInput::build() {
    const auto& c = kit_.theme().colors;
    const auto& m = kit_.theme().metrics;
    Box box{0, 0, box_.width, box_.height};
    border_ = addRect(*root_, box, c.fieldBorder, kit_.px(m.buttonRadius));
    double b = kit_.px(m.border) * 1.5;
    auto* fill = addRect(*root_, {b, b, box.width - 2 * b, box.height - 2 * b}, c.field, kit_.px(m.buttonRadius) - b);
    label_ = addText(*root_, style(), "", c.text);
    caretLook_ = addRect(*root_, {0, box.height * 0.22, kit_.px(2), box.height * 0.56}, c.accent);
    listen(*fill, pressListener(kit_.stage(), *fill, {.up = [this] {
                                    if (spec_.onTap) spec_.onTap();
                                    if (alive()) kit_.keyboard().openOn(*this);
                                }}));
    drawText();
}

TextStyle TextInput::style() const {
    return kit_.text(Font::Regular, spec_.textSize > 0 ? spec_.textSize : kit_.theme().metrics.textSize + 1);
}

// Shows as much of the text before the caret as fits, then what fits of the text after it.
void TextInput::drawText() {
    double pad = kit_.px(kit_.theme().metrics.padding) * 0.7;
    double room = box_.width - 2 * pad - caretLook_->width;
    size_t at = utf8::offsetOf(text(), caret());
    std::string before = fittingTail(style(), text().substr(0, at), room);
    double beforeWidth = kit_.measure(style(), before);
    gui::setText(*label_, style(), before + fittingStart(style(), text().substr(at), room - beforeWidth));
    placeText(*label_, engine::Align::Left, pad, 0, box_.height / 2);
    caretLook_->x = pad + beforeWidth + kit_.px(1);
    caretLook_->visible = focused();
    border_->fill = focused() ? kit_.theme().colors.accent : kit_.theme().colors.fieldBorder;
}

void TextInput::changed() {
    if (spec_.onChange) spec_.onChange(text());
}

void TextInput::keyboardOpened() {
    if (spec_.onKeyboardOpen) spec_.onKeyboardOpen();
}

void TextInput::keyboardClosed() {
    if (spec_.onKeyboardClose) spec_.onKeyboardClose(text());
}

void TextInput::describeInto(nlohmann::json& out) const { out["text"] = text(); }

}  // namespace gui
