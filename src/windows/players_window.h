// The Players window "WIN_PLAYERS" (command slot 4): how many red and blue players and how
// many pylons stand on the rink. Closing it throws the play away and rebuilds the entities.
#pragma once

namespace app {
struct Context;
}

namespace windows {

void showWindowPlayers(app::Context& ctx);
// Stores the settings, then leaves an empty play in place mode with the new counts.
void closeWindowPlayers(app::Context& ctx);

}  // namespace windows
