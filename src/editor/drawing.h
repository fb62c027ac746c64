// Freehand drawing on the rink (command 16 "Draw"): while drawing is on, a finger on the
// rink leaves segments in the drawing layer, and the player, ball and pylon gestures and
// rink taps rest.
#pragma once

#include "engine/display.h"

namespace editor {

struct Editor;

// The rink-touch hook. Every touch while drawing stops playback.
void onRinkTouch(Editor& ed, engine::Phase phase, double x, double y);
// Slot 16: turns drawing on (the brush icon, Reset enabled) or off (the pencil icon).
void toggleDrawing(Editor& ed);

}  // namespace editor
