// Ball passes and shots. A flight moves the ball 5 px towards its target on each firing of
// its repeating timer and records every step as a frame: appended at the end of the
// play, written into the next frame while re-recording. A pass is caught when it ends within
// 6 px of the receiver; a shot lies where it stops.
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
