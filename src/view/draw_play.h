// Drawing a play on its view as it stands at its current frame: its path lines (when they
// show) drawn anew, and the sprites synced with its players, balls and pylons.
#pragma once

#include "model/play.h"
#include "view/play_view.h"

namespace view {

void drawPlay(PlayView& view, const model::Play& play, bool showLines);

}  // namespace view
