/*
 * Draws the product mark in a unit square scaled to the wanted size, and places it on the icon
 * canvas. The route comes from draw_route, and a ringed red disc then covers its start dot.
 */
#include "brand.h"

#include "diagram.h"
#include "drawings.h"
#include "paint.h"

#include <array>

void draw_logo_mark(cairo_t* cr, double x, double y, double size)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // From here lengths are shares of the tile's side, line widths included; the restore at the
    // end undoes it for the caller.
    cairo_scale(cr, size, size);
    box_shadow(cr, 0.02, 0.04, 0.96, 0.96, 0.22, 0.05, 0.35);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 1, 1);
    add_stop(shade, 0, palette::team_blue);
    add_stop(shade, 1, palette::navy);
    rounded_rect_path(cr, 0, 0, 1, 1, 0.22);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    set_color(cr, palette::white, 0.25);
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);

    const std::array<Point, 4> route = {{{0.26, 0.74}, {0.42, 0.5}, {0.6, 0.58}, {0.76, 0.3}}};
    draw_route(cr, route, 0.075, PathEnd::Arrow, palette::white, 1.0);
    circle_path(cr, 0.26, 0.74, 0.11);
    set_color(cr, palette::white);
    cairo_fill(cr);
    // Smaller than the white disc by 0.025, which leaves a white ring.
    circle_path(cr, 0.26, 0.74, 0.085);
    set_color(cr, palette::team_red);
    cairo_fill(cr);
    cairo_restore(cr);
}

// On the 256 canvas the tile is about 225 wide with 15 free on either side, 10 above and 20 below.
void draw_icon(cairo_t* cr, const Fonts&)
{
    // A margin for the mark's shadow, as desktop icons leave one.
    draw_logo_mark(cr, icon_size.width * 0.06, icon_size.height * 0.04, icon_size.width * 0.88);
}
