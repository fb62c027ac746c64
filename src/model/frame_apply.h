// Applying a recorded Frame to the things on the rink.
#pragma once

namespace model {

struct Play;

// Shows frame f (1..N) of the play, which becomes the frame shown. The held player h (0 = none) keeps its position, look and
// ball. Pylons follow frame 1 only; players are never hidden, and one the frame leaves out
// lets go of a ball it puts elsewhere; balls are drawn above players.
void showFrame(Play& play, int f, int h);

}  // namespace model
