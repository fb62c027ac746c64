// Putting the players, balls and pylons on the rink.
#pragma once

#include <vector>

#include "engine/display.h"
#include "model/entities.h"
#include "view/play_sprites.h"

namespace editor {

struct Editor;

// A new player's look, position and visibility.
struct Spawn {
    int image = 2;
    double x = 0, y = 0;
    bool visible = false;
};

// Puts a player on the rink, numbered by his place in objTable, above the other things.
model::Player& spawn(Editor& ed, const Spawn& item, std::vector<model::Player>& objTable);
// Gives the sprite of a thing the editor's touch and tap handlers for it.
void listenForTouches(Editor& ed, engine::Sprite& sprite, view::Thing thing, int number);
// The layers of the paths and of the things' sprites on the scene, the sprites wired to the
// editor's handlers and synced with the play before each hit test and drawing.
void addThingLayers(Editor& ed);
// Fills the empty team with 22 players: the start formation for the counts of the settings,
// the other slots hidden at (0, 0). Every default place here stands on the 4:3 screen's rink
// and is carried to the same rink place on this screen.
void addPlayers(Editor& ed);
// Fills ballimage with balls 1..10, hidden, taking the place-mode gestures.
void addBalls(Editor& ed);
// Replaces the pylons with pylons 1..10; the first `pylons` of them are shown.
void addPylons(Editor& ed);
// Moves every placed player to its start place as the 4:3 screen shifts it, at that rink place.
void repositionPlayers(Editor& ed);

}  // namespace editor
