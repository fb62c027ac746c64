// Ball passes and shots as the editor runs them: a flight's steps on a repeating timer that
// waits while a window is open, and who the editor counts as the last ball carrier. What a
// flight writes into the frames is the model's (model/ball_flight.h).
#pragma once

#include "model/ball_flight.h"

namespace editor {

struct Editor;

// The pass request of a tap in record mode: passer a at (x1, y1) passes his ball towards
// receiver r at (x2, y2). A flight shorter than one step lands at once.
void pass(Editor& ed, int a, int r, double x1, double y1, double x2, double y2);
// Shooter s at (x1, y1) shoots ball c at (x2, y2). A flight shorter than one step lands at once.
void shoot(Editor& ed, int s, int c, double x1, double y1, double x2, double y2);
// One step of the flight in progress, the last one ending it.
void stepFlight(Editor& ed);
// Ends the flight in progress, if any, where it is: nothing more is recorded. Reset and
// the Load command cut the play back to frame 1, where the ball is still its passer's.
void stopFlight(Editor& ed);
// The rink tap in record mode: the player with the focus shoots his ball at the tap point.
// Always clears menupressed.
void shootAtTap(Editor& ed, double x, double y);

}  // namespace editor
