#pragma once
#include "fonts.h"

#include <cairo.h>

#include <optional>

// Top views of the things on the rink. Each is designed on a 36 x 36 sheet frame and drawn
// centred on (cx, cy) at `size` units across, so other images can show them larger.

enum class Team { Red, Blue };

enum class Mark {
    Plain,
    Label,    // position letters, white on the team colour
    Number,   // jersey number, team colour on a white token
    Cross,    // X
    Ring,     // O
    Triangle,
    Star,
};

enum class Puck {
    None,
    Carried,    // puck at the player's stick side
    PickedUp,   // carried, with a gold halo: just picked up
    Centered,   // carried on the middle of the token
};

struct Look {
    Team team;
    Mark mark = Mark::Plain;
    const char* label = "";
    Puck puck = Puck::None;
};

// The look of a sheet frame of player_tiles.png (1 to 80) that shows a player.
std::optional<Look> player_look(int frame);

void draw_player(cairo_t* cr, const Fonts& fonts, double cx, double cy, double size, const Look& look);
void draw_puck(cairo_t* cr, double cx, double cy, double size);
void draw_pylon(cairo_t* cr, double cx, double cy, double size);
