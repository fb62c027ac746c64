/*
 * Sets up a play's layers in two steps: beginPlayView must run first, because addThingLayers adds
 * its groups through the scene pointer stored there.
 */
#include "view/play_view.h"

namespace view {

void beginPlayView(PlayView& view, engine::Group& scene) {
    view.scene = &scene;
    view.lineLayer = scene.add<engine::Group>();
    view.lineLayer->name = "linegroup";
}

void addThingLayers(PlayView& view, PlaySprites::OnMade onMade) {
    view.pathLayer = view.scene->add<engine::Group>();
    view.pathLayer->name = "paths";
    auto* things = view.scene->add<engine::Group>();
    things->name = "things";
    view.sprites.attach(*things, std::move(onMade));
}

}  // namespace view
