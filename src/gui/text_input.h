// A one-line text field edited only through the kit's on-screen keyboard (never the
// system's). A tap opens the keyboard on it, with the caret at the end; typed characters
// that it accepts go in at the caret. When the keyboard closes on an emptied field, the
// field gets back the text it had when the keyboard opened.
#pragma once

#include <functional>
#include <string>

#include "gui/editable_text.h"
#include "gui/text_layout.h"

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

class TextInput : public EditableText {
public:
    static constexpr WidgetKind kKind = WidgetKind::Input;
    TextInput(Kit& kit, TextInputSpec desc);

protected:
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;
    void drawText() override;
    void changed() override;
    void keyboardOpened() override;
    void keyboardClosed() override;

private:
    TextStyle style() const;
    TextInputSpec spec_;
    engine::Rect* border_ = nullptr;
    engine::Text* label_ = nullptr;
    engine::Rect* caretLook_ = nullptr;
};

}  // namespace gui
