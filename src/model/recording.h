// Recording a play from player drags: when a move is a recorded step, which frame it writes
// (a frame appended at the end of the play, else the dragged player's later frames written
// anew), and what picking up a loose ball does to the frames.
#pragma once

#include "model/entities.h"

namespace model {

struct Play;

// A move is recorded once the player is this far from the last recorded step on one axis.
constexpr double kRecordingStep = 4;
// A code of 2 or more in a player's code slot of frame 1 makes him a "Block": he picks up no
// ball, and his path ends in a "T".
constexpr int kBlockCode = 2;

// Whether the player at (x, y) is a recording step away from the last step, at (lastX, lastY).
[[nodiscard]] bool isRecordingStep(double x, double y, double lastX, double lastY);
// Player k's code in frame 1 (0 for a play without frames): the Block window's choice.
double blockCode(const Play& play, int k);

// A player without a ball takes a loose ball he is dragged over, unless he is a "Block": the
// ball leaves the frames after the current one, and so does the player they credited with it.
// He shows the pick-up look of the setting playerstyle.
void pickUpLooseBall(Play& play, Player& p, int playerStyle);
// While re-recording the frames after the current one follow player p on every move.
void followInLaterFrames(Play& play, const Player& p);
// The recording step of player p where he is now. At the end of the play a frame of the rink
// is appended and becomes the current one. Inside the play, p's frames after the current one
// are written anew (a ball he carries leaves every frame from the current one on, and so does
// anyone else they credited with it), `block` becomes his code in frame 1, and the current
// frame moves on by one.
void recordStep(Play& play, const Player& p, int block);

}  // namespace model
