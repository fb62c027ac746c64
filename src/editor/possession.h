// Taps on players: giving and taking balls in place mode, pass requests in record mode.
#pragma once

#include "model/entities.h"

namespace editor {

struct Editor;

// Tap handler of every player; the tap never reaches the rink below.
bool onTapPlayer(Editor& ed, model::Player& t);
// The lowest-numbered ball that lies nowhere and is carried by nobody; null when all ten are
// in play.
model::Ball* freeBall(Editor& ed);
// Place mode: gives player n a ball or takes it away. Returns true.
bool swapPlayerImage(Editor& ed, int n);

}  // namespace editor
