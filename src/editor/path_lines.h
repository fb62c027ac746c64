// The editor's path lines, drawn by the view from its play while the setting showLines is
// on (view/path_lines.h); each player whose path is drawn comes to the front above it.
#pragma once

#include "editor/editor.h"

namespace editor {

// With a player (1..22): adds that player's path to what is drawn. With 0: removes
// everything drawn, freehand strokes too, and draws the paths of players 1 to 22.
void drawPathLines(Editor& ed, int player);
// Removes every drawn line, freehand strokes too.
void clearPathLines(Editor& ed);

}  // namespace editor
