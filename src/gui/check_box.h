// A check box with a caption. A touch going down on it flips it and calls onChange with the
// new state; a disabled box dims and ignores touches.
#pragma once

#include <functional>
#include <string>

#include "gui/widget.h"

namespace gui {

struct CheckBoxSpec {
    std::string name{};
    Place at{};
    std::string caption{};
    bool checked = false;
    bool enabled = true;
    std::function<void(bool)> onChange{};
};

class CheckBox : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::CheckBox;
    CheckBox(Kit& kit, CheckBoxSpec desc);

    [[nodiscard]] bool checked() const { return spec_.checked; }
    void setChecked(bool checked);  // does not call onChange
    [[nodiscard]] bool enabled() const { return spec_.enabled; }
    void setEnabled(bool enabled);
    const std::string& caption() const { return spec_.caption; }
    // The centre of its box in content coordinates.
    Point boxPoint() const;

protected:
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    void showState();
    CheckBoxSpec spec_;
    engine::Rect* square_ = nullptr;
    engine::Rect* squareFill_ = nullptr;
    engine::Text* mark_ = nullptr;
};

}  // namespace gui
