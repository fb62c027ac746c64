// Putting the players, balls and pylons on the rink.
#pragma once

#include <vector>

#include "model/entities.h"

namespace editor {

struct Editor;

// A new player's look, position and visibility.
struct Spawn {
    int image = 2;
    double x = 0, y = 0;
    bool visible = false;
};

// Makes a player in the editor scene, numbered by its place in objTable, with the player
// touch and tap handlers.
model::Player* spawn(Editor& ed, const Spawn& item, std::vector<model::Player*>& objTable);
// Gives a player the player touch and tap handlers.
void listenForPlayerTouches(Editor& ed, model::Player& p);
// Fills the empty team with 22 players: the start formation for the counts of the settings,
// the other slots hidden at (0, 0).
void addPlayers(Editor& ed);
// Fills ballimage with balls 1..10, hidden, taking the place-mode gestures.
void addBalls(Editor& ed);
// Replaces the pylons with pylons 1..10; the first `pylons` of them are shown.
void addPylons(Editor& ed);
// Moves every placed player to its start place, shifted for the device's shape.
void repositionPlayers(Editor& ed);

}  // namespace editor
