/*
 * Holds a field's text and a caret counted in code points; the string itself is indexed in bytes,
 * so utf8 converts positions before text is cut or put in. The keyboard's edits build a new string
 * and hand it to edit, which stores and draws it through setText and then calls changed. setText
 * alone, caret moves and focus changes only redraw.
 */
#include "gui/editable_text.h"

#include <algorithm>

#include "gui/utf8.h"

namespace gui {

EditableText::EditableText(Kit& kit, WidgetKind kind, std::string text, Rules rules)
    : Widget(kit, kind), text_(std::move(text)), rules_(std::move(rules)) {}

bool EditableText::accepts(const std::string& character) const {
    if (rules_.accepts.empty()) return true;
    auto allowed = utf8::split(rules_.accepts);
    return std::find(allowed.begin(), allowed.end(), character) != allowed.end();
}

// The limit counts the characters kept, not those skipped. The "|" made from a line break must
// itself pass accepts. maxLength is left to insertAtCaret.
std::string EditableText::pastable(const std::string& pasted) const {
    std::string kept;
    size_t taken = 0;
    for (size_t at = 0; at < pasted.size() && taken < kPasteLimit;) {
        std::string character = pasted.substr(at, utf8::lengthAt(pasted, at));
        at += character.size();
        if (character == "\n" && rules_.breaksLines) character = "|";
        if (!utf8::isWellFormed(character) || utf8::isControl(character) || !accepts(character)) continue;
        kept += character;
        ++taken;
    }
    return kept;
}

// The caret stays after as many code points as before, or at the end of a shorter text.
void EditableText::setText(const std::string& text) {
    text_ = text;
    caret_ = std::min(caret_, utf8::count(text));
    drawText();
}

// The caret is set first because setText clamps it to the new text and then draws.
void EditableText::edit(const std::string& text, size_t caret) {
    caret_ = caret;
    setText(text);
    changed();
}

void EditableText::insertAtCaret(const std::string& characters) {
    std::string taken = characters;
    // With maxLength 5 and 4 held, "xyz" puts in only "x"; a text already over the limit gives
    // room 0 instead of wrapping below zero.
    if (rules_.maxLength > 0) {
        size_t held = utf8::count(text_);
        size_t room = held < rules_.maxLength ? rules_.maxLength - held : 0;
        taken = taken.substr(0, utf8::offsetOf(taken, std::min(room, utf8::count(taken))));
    }
    if (taken.empty()) return;
    std::string text = text_;
    text.insert(utf8::offsetOf(text, caret_), taken);
    edit(text, caret_ + utf8::count(taken));
}

void EditableText::deleteBeforeCaret() {
    if (caret_ == 0) return;
    std::string text = text_;
    // In "aé" with the caret at 2 this erases bytes 1 and 2, the whole two-byte character.
    size_t from = utf8::offsetOf(text, caret_ - 1), to = utf8::offsetOf(text, caret_);
    text.erase(from, to - from);
    edit(text, caret_ - 1);
}

void EditableText::deleteAfterCaret() {
    std::string text = text_;
    size_t from = utf8::offsetOf(text, caret_);
    if (from >= text.size()) return;
    text.erase(from, utf8::lengthAt(text, from));
    edit(text, caret_);
}

void EditableText::moveCaret(CaretMove move) {
    size_t end = utf8::count(text_);
    switch (move) {
        case CaretMove::Left: caret_ = caret_ > 0 ? caret_ - 1 : 0; break;
        case CaretMove::Right: caret_ = std::min(end, caret_ + 1); break;
        case CaretMove::Home: caret_ = 0; break;
        case CaretMove::End: caret_ = end; break;
    }
    drawText();
}

void EditableText::setFocused(bool focused) {
    focused_ = focused;
    drawText();
}

}  // namespace gui
