// A box of text over several lines: "|" breaks a line and long lines wrap at its width.
// When the text is taller than the box, its last lines are shown. onPress runs when a touch
// goes down on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/text_layout.h"
#include "gui/widget.h"

namespace gui {

struct TextBoxSpec {
    std::string name{};
    Place at{};
    std::string text{};
    double textSize = 0;  // 0: the theme's
    bool border = true;
    std::function<void()> onPress{};
};

class TextBox : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::TextBox;
    TextBox(Kit& kit, TextBoxSpec desc);

    const std::string& text() const { return spec_.text; }
    void setText(const std::string& text);
    // The lines drawn now.
    std::vector<std::string> shownLines() const;

protected:
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    TextStyle style() const;
    double inset() const;
    void drawText();
    TextBoxSpec spec_;
    engine::Group* lines_ = nullptr;
};

}  // namespace gui
