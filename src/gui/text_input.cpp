/*
 * Shows and edits a single line of UTF-8 text with a caret. The keyboard's insertions and
 * deletions build a new text and pass it to edit(), which stores caret and text, redraws and then
 * reports through onChange; setText() and caret moves redraw without reporting. caret_ counts code
 * points while the string is cut by bytes, so positions go through utf8::offsetOf() first.
 * drawText() derives the visible part from text and caret each time.
 */
#include "gui/text_input.h"

#include <algorithm>

#include "gui/text_layout.h"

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
    // Lies on top of the border rectangle, leaving a rim of width b that drawText() recolours on
    // focus. The radius shrinks by b to follow the outer corners.
    auto* fill = addRect(*root_, {b, b, box.width - 2 * b, box.height - 2 * b}, c.field, kit_.px(m.buttonRadius) - b);
    text_ = addText(*root_, style(), "", c.text);
    caretLook_ = addRect(*root_, {0, box.height * 0.22, kit_.px(2), box.height * 0.56}, c.accent);
    listen(*fill, pressListener(kit_.stage(), *fill, {.up = [this] {
                                    if (spec_.onTap) spec_.onTap();
                                    // onTap may have destroyed the field, so the keyboard opens
                                    // only if it is still alive.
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
    // Text before the caret has first claim on the room: width 200, pad 10 and a caret of 2 leave
    // 178, and if the part before takes 150, 28 remain for the part after.
    double room = box_.width - 2 * pad - caretLook_->width;
    size_t at = utf8::offsetOf(spec_.text, caret_);
    std::string before = fittingTail(style(), spec_.text.substr(0, at), room);
    double beforeWidth = kit_.measure(style(), before);
    // The gui:: is needed because the member setText() hides the drawing function of that name.
    gui::setText(*text_, style(), before + fittingStart(style(), spec_.text.substr(at), room - beforeWidth));
    placeText(*text_, engine::Align::Left, pad, 0, box_.height / 2);
    caretLook_->x = pad + beforeWidth + kit_.px(1);
    caretLook_->visible = focused_;
    border_->fill = focused_ ? kit_.theme().colors.accent : kit_.theme().colors.fieldBorder;
}

// Compares whole code points, so a multi-byte character cannot match on some of its bytes.
bool TextInput::accepts(const std::string& character) const {
    if (spec_.accepts.empty()) return true;
    auto allowed = utf8::split(spec_.accepts);
    return std::find(allowed.begin(), allowed.end(), character) != allowed.end();
}

std::string TextInput::pastable(const std::string& pasted) const {
    std::string kept;
    size_t taken = 0;
    // The limit counts characters kept, not read. With accepts "0123456789", "12-34" gives "1234".
    // maxLength is left to insertAtCaret().
    for (size_t at = 0; at < pasted.size() && taken < kPasteLimit;) {
        std::string character = pasted.substr(at, utf8::lengthAt(pasted, at));
        at += character.size();
        if (!utf8::isWellFormed(character) || utf8::isControl(character) || !accepts(character)) continue;
        kept += character;
        ++taken;
    }
    return kept;
}

// The caret stays after as many code points as before, or at the end of a shorter text.
void TextInput::setText(const std::string& text) {
    spec_.text = text;
    caret_ = std::min(caret_, utf8::count(text));
    drawText();
}

// The caret is set first because setText() clamps it to the new text and draws it. onChange comes
// last and sees the finished edit.
void TextInput::edit(const std::string& text, size_t caret) {
    caret_ = caret;
    setText(text);
    if (spec_.onChange) spec_.onChange(spec_.text);
}

// Does not ask accepts(), so the characters must be filtered beforehand.
void TextInput::insertAtCaret(const std::string& characters) {
    std::string taken = characters;
    if (spec_.maxLength > 0) {
        size_t held = utf8::count(spec_.text);
        // A text already over the limit gives 0 here; the unsigned subtraction would wrap round.
        // With maxLength 5 and 3 held, "abcd" is cut to "ab".
        size_t room = held < spec_.maxLength ? spec_.maxLength - held : 0;
        taken = taken.substr(0, utf8::offsetOf(taken, std::min(room, utf8::count(taken))));
    }
    if (taken.empty()) return;
    std::string text = spec_.text;
    text.insert(utf8::offsetOf(text, caret_), taken);
    edit(text, caret_ + utf8::count(taken));
}

void TextInput::deleteBeforeCaret() {
    if (caret_ == 0) return;
    std::string text = spec_.text;
    // Removes one whole code point: in "né" with the caret at 2, bytes 1 to 3 go.
    size_t from = utf8::offsetOf(text, caret_ - 1), to = utf8::offsetOf(text, caret_);
    text.erase(from, to - from);
    edit(text, caret_ - 1);
}

void TextInput::deleteAfterCaret() {
    std::string text = spec_.text;
    size_t from = utf8::offsetOf(text, caret_);
    if (from >= text.size()) return;
    text.erase(from, utf8::lengthAt(text, from));
    edit(text, caret_);
}

void TextInput::moveCaret(CaretMove move) {
    size_t end = utf8::count(spec_.text);
    switch (move) {
        // caret_ is unsigned, so going left from 0 has to be stopped before subtracting.
        case CaretMove::Left: caret_ = caret_ > 0 ? caret_ - 1 : 0; break;
        case CaretMove::Right: caret_ = std::min(end, caret_ + 1); break;
        case CaretMove::Home: caret_ = 0; break;
        case CaretMove::End: caret_ = end; break;
    }
    drawText();
}

void TextInput::setFocused(bool focused) {
    focused_ = focused;
    drawText();
}

void TextInput::describeInto(nlohmann::json& out) const { out["text"] = spec_.text; }

}  // namespace gui
