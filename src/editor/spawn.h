// Putting the players, balls and pylons on the rink.
#pragma once

#include <vector>

#include "model/entities.h"

namespace app {
struct Context;
}

namespace editor {

// A new player's look, position and visibility.
struct Spawn {
    int image = 2;
    double x = 0, y = 0;
    bool visible = false;
};

// Makes a player in the editor scene, numbered by its place in objTable, with the player
// touch and tap handlers.
model::Player* spawn(app::Context& ctx, const Spawn& item, std::vector<model::Player*>& objTable);
// Gives a player the player touch and tap handlers.
void listenForPlayerTouches(app::Context& ctx, model::Player& p);
// Fills the empty team with 22 players: the start formation for the counts of the settings,
// the other slots hidden at (0, 0).
void addPlayers(app::Context& ctx);
// Fills ballimage with balls 1..10, hidden, taking the place-mode gestures.
void addBalls(app::Context& ctx);
// Replaces the pylons with pylons 1..10; the first `pylons` of them are shown.
void addPylons(app::Context& ctx);
// Moves every placed player to its start place, shifted for the device's shape.
void repositionPlayers(app::Context& ctx);

}  // namespace editor
