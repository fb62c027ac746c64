// Taps on players: giving and taking balls in place mode, pass requests in record mode. Who
// may have which ball is the model's (model/possession.h).
#pragma once

#include "model/entities.h"

namespace editor {

struct Editor;

// Tap handler of every player; the tap never reaches the rink below.
[[nodiscard]] bool onTapPlayer(Editor& ed, model::Player& t);

}  // namespace editor
