/*
 * Small drawing helpers over cairo. The path functions only add a closed shape to the current
 * path, which the caller then fills, strokes or clips. The shadow functions paint at once and
 * leave the source changed, so they come before the shape they lie under, and the caller sets its
 * colour after them.
 */
#include "paint.h"

#include <numbers>

void set_color(cairo_t* cr, Rgb color, double alpha)
{
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

// Linear per channel: t = 0 gives a, 1 gives b. t is not clamped.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void add_stop(cairo_pattern_t* gradient, double offset, Rgb color)
{
    cairo_pattern_add_color_stop_rgb(gradient, offset, color.r, color.g, color.b);
}

void circle_path(cairo_t* cr, double cx, double cy, double radius)
{
    // Without a new sub-path, cairo_arc would draw a line from the current point to the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    // Clockwise from the top right corner; cairo joins the arcs with the straight edges, and
    // closing adds the top one. The radius must not exceed half the shorter side.
    cairo_arc(cr, x + w - radius, y + radius, radius, -quarter, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, quarter);
    cairo_arc(cr, x + radius, y + h - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void circle_shadow(cairo_t* cr, double cx, double cy, double radius, double blur, double alpha)
{
    double outer = radius + blur;
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, outer);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, alpha);
    // With radius 20 and blur 10, full alpha reaches 15 / 30 = 0.5 of the gradient, then fades to
    // nothing at 30. A blur above twice the radius would make this offset negative.
    cairo_pattern_add_color_stop_rgba(fade, (radius - blur / 2) / outer, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, fade);
    circle_path(cr, cx, cy, outer);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

void box_shadow(cairo_t* cr, double x, double y, double w, double h, double radius, double blur,
                double alpha)
{
    constexpr int layers = 10;
    for (int i = layers; i >= 1; --i) {
        // Stacked layers build the fade: with blur 40 they grow by 40, 36, down to 4. Where all
        // ten overlap, alpha 0.55 adds up to about 0.43, not 0.55.
        double grow = blur * i / layers;
        rounded_rect_path(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, radius + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / layers);
        cairo_fill(cr);
    }
}
