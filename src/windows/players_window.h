// The Players window "WIN_PLAYERS" (command slot 4): how many red and blue players and how
// many pylons stand on the rink. Closing it throws the play away and rebuilds the entities.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

void showWindowPlayers(editor::Editor& ed);
// Stores the settings, then leaves an empty play in place mode with the new counts.
void closeWindowPlayers(editor::Editor& ed);

}  // namespace windows
