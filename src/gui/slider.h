// A horizontal slider over whole numbers from min to max (step 1). Touching it moves the
// thumb under the finger; while touched, a bubble above the thumb shows the prefix and the
// value. onChange runs on every change of the value.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gui/widget.h"

namespace gui {

struct SliderSpec {
    std::string name{};
    Place at{};
    int min = 0, max = 100;
    int value = 0;
    std::string bubblePrefix{};  // "Players: " shows "Players: 4"
    std::function<void(int)> onChange{};
};

class Slider : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Slider;
    Slider(Kit& kit, SliderSpec desc);

    int value() const { return spec_.value; }
    void setValue(int value);  // clamped; does not call onChange
    int min() const { return spec_.min; }
    int max() const { return spec_.max; }
    [[nodiscard]] bool bubbleShown() const;
    // Where a finger stands for `value` (values past the ends lie past the track), in
    // content coordinates.
    Point pointFor(double value) const;

protected:
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    double trackLeft() const;
    double trackWidth() const;
    double xFor(double value) const;
    int valueAt(double localX) const;
    void moveTo(double contentX);
    void showValue();
    SliderSpec spec_;
    std::optional<int> touch_;
    engine::Rect* fill_ = nullptr;
    engine::Circle* thumb_ = nullptr;
    engine::Circle* thumbShadow_ = nullptr;
    engine::Group* bubble_ = nullptr;
    engine::Rect* bubbleBack_ = nullptr;
    engine::Text* bubbleText_ = nullptr;
};

}  // namespace gui
