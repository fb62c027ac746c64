// Keeps the rest of a touch, and the tap that follows it, from falling through to whatever
// lay under a widget that was destroyed while the finger was on it (a dialog that closes on
// a press or a release).
#pragma once

#include "engine/stage.h"

namespace gui {

// A touch that a widget holds: where it began, where it is, and whether its ended phase is
// being handled right now.
struct HeldTouch {
    int id = 0;
    double xStart = 0, yStart = 0;
    double x = 0, y = 0;
    bool ending = false;
};

// Takes over `touch` until it is over, and its tap if one follows.
void swallowRestOfTouch(engine::Stage& stage, const HeldTouch& touch);

}  // namespace gui
