#include "view/rink.h"

namespace view {

double rinkHeight(double w, double h) {
    if (w > 1024) return 493 * (2 - 1024 / w);
    if (w < 1024) return h * w / 1024;
    return 493;
}

engine::Image* addRink(engine::Group& scene, double width, double height) {
    auto* court = scene.add<engine::Image>("f1.png", width, rinkHeight(width, height));
    court->name = "court2";
    court->x = width / 2;
    court->y = height / 2;
    court->toBack();
    return court;
}

void addBackdrop(engine::Group& scenes, double width, double height, double x, double y) {
    auto* back = scenes.add<engine::Rect>(width, height);
    back->name = "backdrop";
    back->x = x;
    back->y = y;
    back->fill = {28 / 255.f, 36 / 255.f, 48 / 255.f, 1};
    back->toBack();
}

}  // namespace view
