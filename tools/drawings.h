#pragma once
#include "fonts.h"

#include <cairo.h>

struct ImageSize {
    int width, height;
};

// The base size of each image; the "@2x" variants have twice the pixels.
constexpr ImageSize player_tiles_size{720, 144};
constexpr ImageSize rink_image_size{2048, 986};
constexpr ImageSize arrow_size{40, 40};
constexpr ImageSize splash_size{2048, 1536};
constexpr ImageSize help_page_size{1600, 1000};
constexpr ImageSize icon_size{256, 256};

// Each image of the app, drawn in base units onto a canvas of its base size.
void draw_player_tiles(cairo_t* cr, const Fonts& fonts);
void draw_rink_image(cairo_t* cr, const Fonts& fonts);
void draw_arrow(cairo_t* cr, const Fonts& fonts);
void draw_double_arrow(cairo_t* cr, const Fonts& fonts);
void draw_splash(cairo_t* cr, const Fonts& fonts);
void draw_help_gestures(cairo_t* cr, const Fonts& fonts);
void draw_help_commands(cairo_t* cr, const Fonts& fonts);
// The app's icon for the desktop: the product mark filling the square.
void draw_icon(cairo_t* cr, const Fonts& fonts);
