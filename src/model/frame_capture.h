// Snapshots of the rink as Frames.
#pragma once

#include "model/frame.h"

namespace model {

struct Play;

// A 210-slot Frame of the players, balls and pylons as they are now; ball owners read 0.
Frame captureFrame(const Play& play);
// A 160-slot frame for a ball flight: players and balls, each ball with its owner.
Frame captureFlightFrame(const Play& play);

}  // namespace model
