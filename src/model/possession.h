// Taps on players: giving and taking balls in place mode, pass requests in record mode.
#pragma once

#include "model/entities.h"

namespace app {
struct Context;
}

namespace model {

// Tap handler of every player; the tap never reaches the rink below.
bool onTapPlayer(app::Context& ctx, Player& t);
// The lowest-numbered ball that lies nowhere and is carried by nobody; null when all ten are
// in play.
Ball* freeBall(app::Context& ctx);
// Place mode: gives player n a ball or takes it away. Returns true.
bool swapPlayerImage(app::Context& ctx, int n);

}  // namespace model
