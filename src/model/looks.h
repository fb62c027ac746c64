// The looks of the things on the rink: the sheet frames of player_tiles.png with a fixed
// meaning, and which look a player shows.
#pragma once

#include "model/entities.h"

namespace model {

constexpr int kRedWithBall = 1, kRedPlain = 2;
constexpr int kBlueWithBall = 21, kBluePlain = 22;
constexpr int kPylonFrame = 79, kBallFrame = 80;

// Shows sheet frame n on a player.
inline void showLook(Player& p, int sheetFrame) { p.look = sheetFrame; }
// The look of a carrier: 1 for red, 21 for blue.
int withBallLook(const Player& p);
[[nodiscard]] bool showsWithBallLook(const Player& p);
// The look right after picking up a ball, by the setting playerstyle.
int pickUpLook(const Player& p, int playerStyle);

}  // namespace model
