// A caption: one or more lines ("|" breaks a line, long lines wrap at the label's width),
// aligned left, centred or right, optionally on a strip with a shadowed border.
#pragma once

#include <optional>
#include <string>

#include "gui/text_layout.h"
#include "gui/widget.h"

namespace gui {

struct LabelSpec {
    std::string name{};
    Place at{};
    std::string caption{};
    double textSize = 0;  // 0: the theme's
    engine::Align align = engine::Align::Left;
    bool border = false;
    bool bold = false;
    std::optional<engine::Color> textColor{};
};

class Label : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Label;
    Label(Kit& kit, LabelSpec desc);

    const std::string& caption() const { return spec_.caption; }
    void setCaption(const std::string& caption);

protected:
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    TextStyle style() const;
    double inset() const;
    void drawCaption();
    LabelSpec spec_;
    engine::Group* lines_ = nullptr;
};

}  // namespace gui
