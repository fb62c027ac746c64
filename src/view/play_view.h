// A play on a scene group: the rink at the back, the end marks and freehand strokes above
// it, the path lines, and the players, balls and pylons on top.
#pragma once

#include <memory>
#include <vector>

#include "engine/display.h"
#include "view/play_sprites.h"

namespace view {

// One element of the lines on screen: a path's start dot or segment, an end-mark arm, or a
// freehand segment, with the end points it was drawn between (a dot: its centre twice).
struct DrawnLine {
    enum class Kind { Dot, Segment, Arm, Stroke };
    Kind kind = Kind::Segment;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // What shows it on screen: an arm's or stroke's own line in lineLayer, or the group of
    // the path that the dot or segment belongs to.
    std::shared_ptr<engine::DisplayObject> shownBy;
};

struct PlayView {
    engine::Group* scene = nullptr;      // the group the play is drawn on
    engine::Group* lineLayer = nullptr;  // end marks and freehand strokes ("linegroup")
    engine::Group* pathLayer = nullptr;  // one group per player's path
    PlaySprites sprites;
    // Every path line, end mark and freehand segment on screen, in drawing order.
    std::vector<DrawnLine> drawnLines;
};

// The end marks' layer now, the paths' and the sprites' layers when addThingLayers runs
// (groups made on the scene in between lie between them).
void beginPlayView(PlayView& view, engine::Group& scene);
void addThingLayers(PlayView& view, PlaySprites::OnMade onMade = nullptr);

}  // namespace view
