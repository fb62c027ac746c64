// The work done on every display frame: the long-press counter of a held player, and the
// held commands Step back, Step forward and Delete last frame, which act once when their slot
// is pressed and, held past a short pause, again on every display frame, as a held key repeats.
#pragma once

namespace editor {

struct Editor;

// The editor scene registers it as a frame listener for the life of the app.
void onFrameTick(Editor& ed);
// A press on the command bar (slot 0: a disabled one): a held command acts at once.
void onCommandPress(Editor& ed, int slot);

// The held commands' bodies.
void stepBack(Editor& ed);
void stepForward(Editor& ed);
// Shows the new last frame, then leaves tick at 2 so that recording goes on from frame 3.
void deleteLastFrame(Editor& ed);

}  // namespace editor
