// Setting up the rink in place mode: rink taps add balls, ball taps remove them, balls and
// pylons are dragged, and the nudge arrows shift a whole team. Nothing here writes a frame.
#pragma once

#include "engine/display.h"
#include "model/entities.h"

namespace editor {

struct Editor;

// The rink-tap hook: the guards both modes share, then a ball placed (place mode, fewer than
// ten balls in play) or the record-mode shot.
void onRinkTap(Editor& ed, double x, double y);
// Attaches onTouchBall and onTapBall to ball b's sprite; they act only while the ball takes
// the place-mode gestures (the editor's ballGestures).
void listenForBallGestures(Editor& ed, engine::Sprite& sprite, int b);
// Attaches onTouchPylon to pylon j's sprite.
void listenForPylonDrag(Editor& ed, engine::Sprite& sprite, int j);
enum class Nudge { Up, Down, Left, Right };
// A nudge arrow's tap: moves the eleven slots of the red or the blue team by 5 units.
void nudgeTeam(Editor& ed, bool red, Nudge direction);

}  // namespace editor
