// The things on the rink: players, balls and pylons, all sprites of the sheet player_tiles.png.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/display.h"

namespace app {
struct Context;
}

namespace model {

struct Player : engine::Sprite {
    using engine::Sprite::Sprite;
    int index = 0;    // 1..22: 1-11 red, 12-22 blue
    int image = 2;    // sheet frame of the look without a ball
    int hasball = 0;  // number of the ball carried, 0 = none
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

// A new player's look, position and visibility.
struct Spawn {
    int image = 2;
    double itemx = 0, itemy = 0;
    bool itemvisible = false;
};

// Makes a player in the editor scene, numbered by its place in objTable, with the player
// touch and tap handlers.
Player* spawn(app::Context& ctx, const Spawn& item, std::vector<Player*>& objTable);
// Fills the empty team with 22 players: the start formation for the counts of the settings,
// the other slots hidden at (0, 0).
void addPlayers(app::Context& ctx);
// Fills ballimage with balls 1..10, hidden, taking the place-mode gestures.
void addBalls(app::Context& ctx);
// Replaces the pylons with pylons 1..10; the first `pylons` of them are shown.
void addPylons(app::Context& ctx);
// Moves every placed player to its start place, shifted for the device's shape.
void repositionPlayers(app::Context& ctx);

}  // namespace model
