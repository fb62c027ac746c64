// Path lines: for each player a dot where his path starts, a line through every recorded
// position (wavy where he carries the puck), at its end an arrowhead, or a "T" for a blocking
// player, and his passes and shots, in his team's ink (model/notation.h). The dots, segments
// and end-mark arms are kept in the view's drawnLines, which is also how they are all removed.
#pragma once

#include <vector>

#include "model/notation.h"
#include "model/play.h"
#include "view/play_view.h"

namespace view {

using Point = model::NotePoint;

// With a player (1..22): adds that player's path to what is drawn. With 0: removes
// everything drawn, freehand strokes too, and draws the paths of players 1 to 22. Paths
// need three frames or more. Returns the players whose paths were drawn.
std::vector<int> drawPathLines(PlayView& view, const model::Play& play, int player);
// Removes every drawn line from the screen and forgets it.
void clearPathLines(PlayView& view);
// A line in the look of every freehand line (black at 70%, 5 units wide) in the drawing
// layer linegroup, recorded in drawnLines.
void drawIntoLinegroup(PlayView& view, DrawnLine::Kind kind, Point a, Point b);

}  // namespace view
