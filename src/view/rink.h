// The rink picture "court2" and the backdrop behind every scene.
#pragma once

#include "engine/display.h"

namespace view {

// The rink picture f1.png where model::rinkOn puts it on the content area, at the back of
// `scene`.
engine::Image* addRink(engine::Group& scene, double width, double height);
// The dark backdrop of width x height centred at (x, y), at the back of `scenes`.
void addBackdrop(engine::Group& scenes, double width, double height, double x, double y);

}  // namespace view
