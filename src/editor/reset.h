// Reset back to place mode with frame 1, and the full reset of the entities
// before the Players window makes them anew.
#pragma once

namespace editor {

struct Editor;

// Keeps and shows frame 1 only, ends freehand drawing and returns to place mode.
void reset(Editor& ed);
// Empties the play, destroys the players and hides every ball and pylon.
void resetPlayers(Editor& ed);
}  // namespace editor
