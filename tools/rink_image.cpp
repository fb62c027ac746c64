// f1.png: the rink picture of the editor, a true top view of the rink on a dark surround.
// The app shows it 1024 x 493 on a 1024-wide screen; it is drawn at twice that.
#include "drawings.h"
#include "rink.h"

namespace {

void draw_surround(cairo_t* cr)
{
    // One flat colour, the same as the screen behind the picture, so the rink's edges are seamless.
    cairo_set_source_rgb(cr, 0.11, 0.14, 0.19);
    cairo_paint(cr);
}

} // namespace

void draw_rink_image(cairo_t* cr, const Fonts&)
{
    constexpr double width = rink_image_size.width, height = rink_image_size.height, margin = 10;
    draw_surround(cr);
    draw_rink(cr, fit_rink(margin, margin, width - 2 * margin, height - 2 * margin));
}
