// The things on the rink: players, balls and pylons, all sprites of the sheet player_tiles.png.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/display.h"

namespace model {

struct Player : engine::Sprite {
    using engine::Sprite::Sprite;
    int index = 0;    // 1..22: 1-11 red, 12-22 blue
    int image = 2;    // sheet frame of the look without a ball
    int carriedBall = 0;  // number of the ball carried, 0 = none
    std::optional<double> x0, y0;  // grab offset during a drag
    bool isFocus = false;
    bool isRed() const { return index <= 11; }
};

struct Ball : engine::Sprite {
    using engine::Sprite::Sprite;
    int index = 0;
    int owner = 0;
    bool gestures = false;  // takes the place-mode drag and tap
};

struct Pylon : engine::Sprite {
    using engine::Sprite::Sprite;
    int index = 0;
};

}  // namespace model
