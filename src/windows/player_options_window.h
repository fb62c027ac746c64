// The Player Options window "WIN_PLAYER" (a long press on a player in place mode): the
// player picks his own look, the sheet frame he shows while he carries no ball.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

void showWindowPlayerOptions(editor::Editor& ed, int teamSlot);
// Gives the player the look when both numbers are non-zero (the close box passes 0, 0), then
// closes the window; the modal flags fall 200 ms later.
void closeWindowPlayerOptions(editor::Editor& ed, int sheetFrame, int teamSlot);

}  // namespace windows
