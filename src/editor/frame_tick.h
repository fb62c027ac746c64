// The work done on every display frame: the long-press counter of a held player, and the
// held commands Step back, Step forward and Delete last frame, which step once per display
// frame for as long as the finger stays on them.
#pragma once

namespace editor {

struct Editor;

// The editor scene registers it as a frame listener for the life of the app.
void onFrameTick(Editor& ed);

// The held commands' bodies.
void stepBack(Editor& ed);
void stepForward(Editor& ed);
// Shows the new last frame, then leaves tick at 2 so that recording goes on from frame 3.
void deleteLastFrame(Editor& ed);

}  // namespace editor
