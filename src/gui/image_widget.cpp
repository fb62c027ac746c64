/*
 * Shows one frame of an image sheet, or an image file when no sheet is given, fitted to the box
 * that Kit::attach settles before it calls build.
 */
#include "gui/image_widget.h"

#include "gui/draw.h"
#include "gui/kit.h"

namespace gui {

ImageWidget::ImageWidget(Kit& kit, ImageSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

// Without a sheet the file's own size is not consulted: the picture takes the available width, and
// naturalHeight makes it square.
double ImageWidget::naturalWidth(double available) const { return spec_.sheet ? spec_.sheet->frameWidth : available; }

double ImageWidget::naturalHeight(double width) const { return spec_.sheet ? spec_.sheet->frameHeight : width; }

void ImageWidget::build() {
    engine::DisplayObject* picture = nullptr;
    if (spec_.sheet) {
        // A sheet whose frame count is 0 still gets the sequence {1, 1}.
        int n = std::max(1, spec_.sheet->frameCount);
        auto* sprite =
            root_->add<engine::Sprite>(spec_.sheet, std::map<std::string, engine::Sequence>{{"all", {1, n}}});
        sprite->setFrame(spec_.frame);
        picture = sprite;
    } else {
        picture = root_->add<engine::Image>(spec_.file, box_.width, box_.height);
    }
    setBox(*picture, {0, 0, box_.width, box_.height});
    if (spec_.onPress)
        listen(*picture, [this](const engine::TouchEvent& e) {
            if (e.phase == engine::Phase::Began) spec_.onPress();
            return true;
        });
}

}  // namespace gui
