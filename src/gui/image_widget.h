// A picture: a frame of an image sheet or an image file, scaled to its box. onPress runs
// when a touch goes down on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display.h"
#include "gui/widget.h"

namespace gui {

struct ImageSpec {
    std::string name{};
    Place at{};
    std::string file{};                                 // an image file, or
    std::shared_ptr<const engine::ImageSheet> sheet{};  // a sheet and its frame (from 1)
    int frame = 1;
    std::function<void()> onPress{};
};

class ImageWidget : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Image;
    ImageWidget(Kit& kit, ImageSpec desc);

    // Draws it below its siblings.
    void sendBehind() { root_->toBack(); }
    int frame() const { return spec_.frame; }

protected:
    double naturalWidth(double available) const override;
    double naturalHeight(double width) const override;
    void build() override;

private:
    ImageSpec spec_;
};

}  // namespace gui
