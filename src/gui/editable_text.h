// What the text widgets the on-screen keyboard edits share: the text, the caret, the
// characters taken and the most held, and the edits the keyboard makes at the caret. Each
// widget draws the text its own way (one line, or several broken at "|").
#pragma once

#include <cstddef>
#include <string>

#include "gui/widget.h"

namespace gui {

class EditableText : public Widget {
public:
    const std::string& text() const { return text_; }
    void setText(const std::string& text);  // does not call changed()
    // Whether it takes this character (one code point).
    [[nodiscard]] bool accepts(const std::string& character) const;
    // The caret: how many code points stand before it.
    size_t caret() const { return caret_; }

    // Of pasted text, what the field takes: the well-formed characters it accepts, without
    // control characters (a line break becomes "|" where the widget breaks lines), at most
    // kPasteLimit of them.
    static constexpr size_t kPasteLimit = 1000;
    std::string pastable(const std::string& pasted) const;

protected:
    struct Rules {
        std::string accepts{};  // empty: every character
        size_t maxLength = 0;   // 0: no limit. A full field refuses more
        bool breaksLines = false;  // Enter puts in the line-break mark "|" rather than closing
        bool restoresEmptied = false;  // emptied when the keyboard closes: back to the text it had
    };
    EditableText(Kit& kit, WidgetKind kind, std::string text, Rules rules);

    [[nodiscard]] bool focused() const { return focused_; }
    virtual void drawText() = 0;
    virtual void changed() {}  // after each edit of the keyboard
    virtual void keyboardOpened() {}
    virtual void keyboardClosed() {}

private:
    friend class Keyboard;
    enum class CaretMove { Left, Right, Home, End };
    // Edits from the keyboard: the new text with the caret after `caret` code points, then
    // changed().
    void edit(const std::string& text, size_t caret);
    void insertAtCaret(const std::string& characters);
    void deleteBeforeCaret();
    void deleteAfterCaret();
    void moveCaret(CaretMove move);
    void setFocused(bool focused);

    std::string text_;
    Rules rules_;
    bool focused_ = false;
    size_t caret_ = 0;
};

}  // namespace gui
