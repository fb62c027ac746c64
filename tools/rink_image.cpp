// f1.png: the rink picture of the editor, a true top view of the rink on a dark surround.
// The app shows it 1024 x 493 on a 1024-wide screen; it is drawn at twice that.
#include "drawings.h"
#include "rink.h"

namespace {

void draw_surround(cairo_t* cr, double height)
{
    cairo_pattern_t* floor = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(floor, 0, 0.13, 0.17, 0.23);
    cairo_pattern_add_color_stop_rgb(floor, 1, 0.08, 0.11, 0.15);
    cairo_set_source(cr, floor);
    cairo_paint(cr);
    cairo_pattern_destroy(floor);
}

} // namespace

void draw_rink_image(cairo_t* cr, const Fonts&)
{
    constexpr double width = rink_image_size.width, height = rink_image_size.height, margin = 10;
    draw_surround(cr, height);
    draw_rink(cr, fit_rink(margin, margin, width - 2 * margin, height - 2 * margin));
}
