// A one-line text field edited only through the kit's on-screen keyboard (never the
// system's). A tap opens the keyboard on it, with the caret at the end; typed characters
// that it accepts go in at the caret. When the keyboard closes on an emptied field, the
// field gets back the text it had when the keyboard opened.
#pragma once

#include <functional>
#include <string>

#include "gui/text_layout.h"
#include "gui/widget.h"

namespace gui {

struct TextInputSpec {
    std::string name{};
    Place at{};
    std::string text{};
    std::string accepts{};  // the characters it takes; empty: every character
    size_t maxLength = 0;   // the most characters it holds; 0: no limit. A full field refuses more
    double textSize = 0;    // 0: the theme's
    std::function<void()> onTap{};
    std::function<void()> onKeyboardOpen{};
    std::function<void(const std::string&)> onChange{};  // every change typed on the keyboard
    std::function<void(const std::string&)> onKeyboardClose{};
};

class TextInput : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Input;
    TextInput(Kit& kit, TextInputSpec desc);

    const std::string& text() const { return spec_.text; }
    void setText(const std::string& text);  // does not call onChange
    // Whether it takes this character (one code point).
    bool accepts(const std::string& character) const;
    // The caret: how many code points stand before it.
    size_t caret() const { return caret_; }

    // Of pasted text, what the field takes: the well-formed characters it accepts, without
    // control characters, at most kPasteLimit of them.
    static constexpr size_t kPasteLimit = 1000;
    std::string pastable(const std::string& pasted) const;

protected:
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    friend class Keyboard;
    // Edits from the keyboard: the new text with the caret after `caret` code points, then
    // onChange.
    void edit(const std::string& text, size_t caret);
    void insertAtCaret(const std::string& characters);
    void deleteBeforeCaret();
    void deleteAfterCaret();
    enum class CaretMove { Left, Right, Home, End };
    void moveCaret(CaretMove move);
    void setFocused(bool focused);
    void drawText();
    TextStyle style() const;
    TextInputSpec spec_;
    bool focused_ = false;
    size_t caret_ = 0;
    engine::Rect* border_ = nullptr;
    engine::Text* text_ = nullptr;
    engine::Rect* caretLook_ = nullptr;
};

}  // namespace gui
