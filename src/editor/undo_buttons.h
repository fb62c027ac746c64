// The Undo and Redo buttons of the header, in both modes: each does what Ctrl+Z and Ctrl+Y
// do, and is disabled while there is nothing to take back or make again.
#pragma once

namespace editor {

struct Editor;

void makeUndoButtons(Editor& ed);
// Enables each button by what the history holds.
void showUndoButtons(Editor& ed);

}  // namespace editor
