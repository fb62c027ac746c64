// A box of text over several lines: "|" breaks a line and long lines wrap at its width.
// When the text is taller than the box, its last lines are shown (while the keyboard edits
// it, the lines up to the caret's). The on-screen keyboard opened on it edits it as it does
// a text field, with the caret at the end at first, ENTER putting in a line break. onPress
// runs when a touch goes down on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/editable_text.h"
#include "gui/text_layout.h"

namespace gui {

struct TextBoxSpec {
    std::string name{};
    Place at{};
    std::string text{};
    double textSize = 0;  // 0: the theme's
    bool border = true;
    std::function<void()> onPress{};
    std::function<void(const std::string&)> onChange{};  // every change typed on the keyboard
};

class TextBox : public EditableText {
public:
    static constexpr WidgetKind kKind = WidgetKind::TextBox;
    TextBox(Kit& kit, TextBoxSpec desc);

    // The lines drawn now.
    std::vector<std::string> shownLines() const;

protected:
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;
    void drawText() override;
    void changed() override;

private:
    // Where the caret stands: its line of the laid-out text and its x in the box.
    struct CaretSpot {
        size_t line = 0;
        double x = 0;
    };
    TextStyle style() const;
    double inset() const;
    size_t linesFit() const;
    CaretSpot caretSpot() const;
    TextBoxSpec spec_;
    engine::Group* lines_ = nullptr;
    engine::Rect* caretLook_ = nullptr;
};

}  // namespace gui
