// The sprite sheet player_tiles.png that draws every player, ball and pylon, its named
// sequences and the sheet frames with a fixed meaning.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/display.h"
#include "model/entities.h"

namespace model {

constexpr int kRedWithBall = 1, kRedPlain = 2;
constexpr int kBlueWithBall = 21, kBluePlain = 22;
constexpr int kPylonFrame = 79, kBallFrame = 80;

// playerImageData: 80 frames of 36 x 36 in a 720 x 144 sheet.
engine::ImageSheet playerImageData();
std::shared_ptr<const engine::ImageSheet> newPlayerImage();
// "all" (frames 1..80, a player's frame number is the sheet frame), "ball" (80), "pylon" (79).
const std::map<std::string, engine::Sequence>& sheetSequences();

// Shows sheet frame n on a player.
void showLook(Player& p, int sheetFrame);
// The look of a carrier: 1 for red, 21 for blue.
int withBallLook(const Player& p);
bool showsWithBallLook(const Player& p);
// The look right after picking up a ball, by the setting playerstyle.
int pickUpLook(const Player& p, int playerstyle);

}  // namespace model
