// Path lines: for each player a dot where his path starts, a line through every recorded
// position (wavy where he carries the puck), at its end an arrowhead, or a "T" for a blocking
// player, and his passes and shots, in his team's ink (model/notation.h). The dots, segments
// and end-mark arms are kept in linecache, which is also how they are all removed.
#pragma once

#include "editor/editor.h"
#include "model/notation.h"

namespace editor {

using Point = model::NotePoint;
using model::EndMarkArms;
using model::endMarkArms;

// With a player (1..22): adds that player's path to what is drawn. With 0: removes
// everything drawn, freehand strokes too, and draws the paths of players 1 to 22. Does
// nothing at all unless the setting showLines is true; paths need three frames or more.
void drawPathLines(Editor& ed, int player);
// Removes every line in linecache from the screen and empties it.
void clearPathLines(Editor& ed);
// A line in the look of every drawn line (black at 70%, 5 units wide) in the drawing layer
// linegroup, recorded in linecache.
void drawIntoLinegroup(Editor& ed, editor::DrawnLine::Kind kind, Point a, Point b);

}  // namespace editor
