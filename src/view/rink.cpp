/*
 * Adds the rink picture and the plain backdrop, each sent to the back of its group as soon as it
 * is made.
 */
#include "view/rink.h"

#include "model/rink.h"

namespace view {

engine::Image* addRink(engine::Group& scene, double width, double height) {
    model::RinkRect rink = model::rinkOn({width, height});
    auto* court = scene.add<engine::Image>("f1.png", rink.width, rink.height);
    court->name = "court2";
    // The position is the picture's centre: left 10 and width 300 give x = 160.
    court->x = rink.left + rink.width / 2;
    court->y = rink.top + rink.height / 2;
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
