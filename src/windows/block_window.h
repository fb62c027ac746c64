// The Block window "WIN_BLOCK" (a long press on a player in record mode): how the player's
// path ends ("Block": a "T", "Move": an arrowhead), or "Reset" to erase his movement.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

// What the window's buttons pass to closeWindowBlock.
enum BlockCode { kNoChange = 0, kMove = 1, kBlock = 2, kEraseMovement = 99 };

void showWindowBlock(editor::Editor& ed, int teamSlot);
// kMove or kBlock: the player's block code in frame 1. kEraseMovement: the player stands as
// in frame 1 in every frame. Then the lines are drawn anew and the window closes.
void closeWindowBlock(editor::Editor& ed, int code, int teamSlot);

}  // namespace windows
