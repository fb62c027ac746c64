// The sprite sheet player_tiles.png that draws every player, ball and pylon, and its named
// sequences.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/display.h"

namespace view {

// 80 frames of 36 x 36 in a 720 x 144 sheet.
engine::ImageSheet playerImageData();
// The one sheet that every sprite of a play shares.
std::shared_ptr<const engine::ImageSheet> playerSheet();
// "all" (frames 1..80, a player's look is the sheet frame), "ball" (80), "pylon" (79).
const std::map<std::string, engine::Sequence>& sheetSequences();

}  // namespace view
