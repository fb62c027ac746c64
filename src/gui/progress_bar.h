// A progress bar with a text on it. Its value is kept as set and shown clamped to 0..1.
// It is not modal.
#pragma once

#include <string>

#include "gui/widget.h"

namespace gui {

struct ProgressSpec {
    std::string name{};
    Place at{};
    double value = 0;
    std::string text{};
};

class ProgressBar : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Progress;
    ProgressBar(Kit& kit, ProgressSpec desc);

    double value() const { return spec_.value; }
    void setValue(double value);
    const std::string& text() const { return spec_.text; }
    void setText(const std::string& text);

protected:
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    void showValue();
    ProgressSpec spec_;
    Box inner_;
    engine::Rect* fill_ = nullptr;
    engine::Text* text_ = nullptr;
};

}  // namespace gui
