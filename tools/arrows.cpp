// arrow.png and arrowdouble.png: 40 x 40 arrows pointing right, white with a dark outline
// and a soft shadow, so they read on the dark header strip and on the ice alike.
#include "drawings.h"
#include "paint.h"

namespace {

// A stroke is centred on its path, so half of it falls on either side. The single arrow's fill
// covers the inner half and leaves 1.2 showing, while the chevrons add the width twice and show
// the full 2.4.
constexpr double outline_width = 2.4;

void arrow_path(cairo_t* cr, double dx, double dy)
{
    cairo_move_to(cr, 6 + dx, 15.5 + dy);
    cairo_line_to(cr, 19 + dx, 15.5 + dy);
    cairo_line_to(cr, 19 + dx, 8.5 + dy);
    cairo_line_to(cr, 34 + dx, 20 + dy);
    cairo_line_to(cr, 19 + dx, 31.5 + dy);
    cairo_line_to(cr, 19 + dx, 24.5 + dy);
    cairo_line_to(cr, 6 + dx, 24.5 + dy);
    cairo_close_path(cr);
}

// Each chevron begins with its own move and stays open, so the round caps finish its ends. The
// tips fall at x 19.5 and 30.5.
void chevrons_path(cairo_t* cr, double dx, double dy)
{
    for (double x : {8.5, 19.5}) {
        cairo_move_to(cr, x + dx, 9 + dy);
        cairo_line_to(cr, x + 11 + dx, 20 + dy);
        cairo_line_to(cr, x + dx, 31 + dy);
    }
}

void set_round(cairo_t* cr, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

} // namespace

void draw_arrow(cairo_t* cr, const Fonts&)
{
    // The two strokes, 5.6 and 4.4 wide, overlap: where both fall the black reaches about 0.29,
    // and only 0.16 at the rim, which softens the edge.
    for (double blur : {3.2, 2.0}) {
        arrow_path(cr, 0.6, 1.4);
        set_round(cr, outline_width + blur);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
        cairo_stroke(cr);
    }
    arrow_path(cr, 0, 0);
    set_round(cr, outline_width);
    set_color(cr, palette::ink);
    // Keeps the path for the fill, which has to come second to cover the inner half of the
    // outline.
    cairo_stroke_preserve(cr);
    set_color(cr, palette::white);
    cairo_fill(cr);
}

void draw_double_arrow(cairo_t* cr, const Fonts&)
{
    constexpr double stroke = 5.2;
    for (double blur : {3.2, 2.0}) {
        chevrons_path(cr, 0.6, 1.4);
        set_round(cr, stroke + 2 * outline_width + blur);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
        cairo_stroke(cr);
    }
    chevrons_path(cr, 0, 0);
    set_round(cr, stroke + 2 * outline_width);
    set_color(cr, palette::ink);
    cairo_stroke(cr);
    // The stroke above used up the path, so it is built again for the narrower white line.
    chevrons_path(cr, 0, 0);
    set_round(cr, stroke);
    set_color(cr, palette::white);
    cairo_stroke(cr);
}
