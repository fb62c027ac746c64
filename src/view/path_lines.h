// Path lines: for each player a dot where his path starts, a line through every recorded
// position, and at its end an arrowhead, or a "T" for a blocking player. Every drawn line
// is kept in the view's drawnLines, which is also how they are all removed.
#pragma once

#include <optional>

#include "model/play.h"
#include "view/play_view.h"

namespace view {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct EndMarkArms {
    Point e1, e2;
};

// The arms of the end mark at `tip`, pointing away from `ref`: 10 units each, opening 45
// degrees to each side of the way back (an arrowhead) for block codes below 2, 90 degrees (a
// bar across the end) from 2 on. None when any coordinate is 0.
std::optional<EndMarkArms> endMarkArms(Point tip, Point ref, double blockCode);

// With a player (1..22): adds that player's path to what is drawn. With 0: removes
// everything drawn, freehand strokes too, and draws the paths of players 1 to 22. Paths
// need three frames or more; true when one was drawn.
bool drawPathLines(PlayView& view, const model::Play& play, int player);
// The end mark of the player's path at (tx, ty), pointing away from (qx, qy).
void drawArrow(PlayView& view, const model::Play& play, double tx, double ty, double qx, double qy, int player);
// Removes every drawn line from the screen and forgets it.
void clearPathLines(PlayView& view);
// A line in the look of every drawn line (black at 70%, 5 units wide) in the drawing layer
// linegroup, recorded in drawnLines.
void drawIntoLinegroup(PlayView& view, DrawnLine::Kind kind, Point a, Point b);

}  // namespace view
