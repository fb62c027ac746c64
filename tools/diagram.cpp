/*
 * Draws the lines of a play: a smooth route with a mark at its end, and a dashed flight. A route
 * is built from the curve, the end mark and the start dot in one off-screen group, which is then
 * painted once with the wanted opacity. A flight needs no group and strokes directly.
 */
#include "diagram.h"

#include <cmath>
#include <numbers>

namespace {

// Catmull-Rom through the points, as cubic Bézier pieces.
void smooth_path(cairo_t* cr, std::span<const Point> p)
{
    // Needs at least one point; draw_route has already turned away spans of fewer than two.
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // At the ends the missing neighbour is replaced by the end point itself. With just two
        // points the control points fall on the line between them, so the route is straight.
        Point a = p[i > 0 ? i - 1 : i], b = p[i], c = p[i + 1], d = p[i + 2 < p.size() ? i + 2 : i + 1];
        cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                       c.y - (d.y - b.y) / 6, c.x, c.y);
    }
}

// The end mark at `tip`, pointing away from `from`: two arms of `arm` length, 45 degrees
// from the line for an arrow, 90 degrees (a bar across) for a "T".
void end_mark_path(cairo_t* cr, Point tip, Point from, double arm, PathEnd end)
{
    double angle = std::atan2(tip.y - from.y, tip.x - from.x);
    double opening = end == PathEnd::Arrow ? std::numbers::pi / 4 : std::numbers::pi / 2;
    for (double side : {-1.0, 1.0}) {
        // Adding pi turns the direction back along the line. For a line running right, the arrow's
        // arms point at 135 and 225 degrees, the bar's at 90 and 270.
        double a = angle + std::numbers::pi + side * opening;
        cairo_move_to(cr, tip.x, tip.y);
        cairo_line_to(cr, tip.x + arm * std::cos(a), tip.y + arm * std::sin(a));
    }
}

} // namespace

void draw_route(cairo_t* cr, std::span<const Point> points, double width, PathEnd end,
                Rgb color, double alpha)
{
    if (points.size() < 2)
        return;
    // Without the group, a translucent route would be darker wherever the line, the mark and the
    // dot overlap. Popping it also restores the line settings made inside.
    cairo_push_group(cr);
    set_color(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    smooth_path(cr, points);
    cairo_stroke(cr);
    const Point& tip = points.back();
    // The curve arrives at its last point along this same segment, so the mark lines up with it.
    const Point& before = points[points.size() - 2];
    end_mark_path(cr, tip, before, width * 2.6, end);
    cairo_stroke(cr);
    circle_path(cr, points.front().x, points.front().y, width * 1.1);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void draw_flight(cairo_t* cr, Point from, Point to, double width, Rgb color, double alpha)
{
    // The round caps add half a width at both ends of a dash, so dashes look 2.6 widths long with
    // gaps of 0.8.
    const double dash[] = {width * 1.6, width * 1.8};
    set_color(cr, color, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_stroke(cr);
    // The dash pattern stays on the context, and later strokes would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}
