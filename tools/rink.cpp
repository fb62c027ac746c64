// The rink, drawn in feet with the origin at centre ice, x along the rink and y across it
// (downwards).
#include "rink.h"

#include "paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Rink dimensions (feet), after the NHL rule book.
constexpr double half_length = 100;
constexpr double half_width = 42.5;
constexpr double corner_radius = 28;
constexpr double goal_line_x = half_length - 11;
constexpr double blue_line_x = 25.5;          // centre of the 12-inch line; neutral zone 50 ft
constexpr double wide_line = 1.0;             // centre and blue lines, 12 inches
constexpr double thin_line = 0.25;            // 2-inch lines, drawn a little wider to read when scaled down
constexpr double circle_radius = 15;
constexpr double end_circle_x = goal_line_x - 20;
constexpr double circle_y = 22;
constexpr double neutral_dot_x = blue_line_x - 0.5 - 5;
constexpr double dot_radius = 1;
constexpr double board_thickness = 1.3;

constexpr Rgb line_red = hex(0xC8102E);
constexpr Rgb line_blue = hex(0x1546A0);
constexpr Rgb crease_blue = hex(0xA3D5F5);
constexpr double pi = std::numbers::pi;

void rink_outline_path(cairo_t* cr, double grow)
{
    rounded_rect_path(cr, -half_length - grow, -half_width - grow, 2 * (half_length + grow),
                      2 * (half_width + grow), corner_radius + grow);
}

void fill_ice(cairo_t* cr)
{
    cairo_pattern_t* sheen = cairo_pattern_create_radial(0, 0, 10, 0, 0, half_length);
    cairo_pattern_add_color_stop_rgb(sheen, 0, 0.992, 0.996, 1.0);
    cairo_pattern_add_color_stop_rgb(sheen, 1, 0.93, 0.957, 0.975);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
}

void segment(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

void stroke_thin(cairo_t* cr, Rgb color)
{
    set_color(cr, color);
    cairo_set_line_width(cr, thin_line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

void draw_long_lines(cairo_t* cr)
{
    set_color(cr, line_red);
    cairo_rectangle(cr, -wide_line / 2, -half_width, wide_line, 2 * half_width);
    cairo_fill(cr);
    set_color(cr, line_blue);
    for (double side : {-1.0, 1.0})
        cairo_rectangle(cr, side * blue_line_x - wide_line / 2, -half_width, wide_line, 2 * half_width);
    cairo_fill(cr);
    for (double side : {-1.0, 1.0})
        segment(cr, side * goal_line_x, -half_width, side * goal_line_x, half_width);
    stroke_thin(cr, line_red);
}

// A face-off spot: red, with its white caps at the top and bottom.
void draw_spot(cairo_t* cr, double x, double y)
{
    circle_path(cr, x, y, dot_radius);
    set_color(cr, line_red);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    set_color(cr, palette::white);
    cairo_rectangle(cr, x - dot_radius, y - dot_radius, 2 * dot_radius, 0.3);
    cairo_rectangle(cr, x - dot_radius, y + dot_radius - 0.3, 2 * dot_radius, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    circle_path(cr, x, y, dot_radius - 0.07);
    set_color(cr, line_red);
    cairo_set_line_width(cr, 0.14);
    cairo_stroke(cr);
}

void draw_end_circle(cairo_t* cr, double x, double y)
{
    circle_path(cr, x, y, circle_radius);
    // Hash marks: pairs 5 ft 7 in apart on the sides facing the boards and centre, 2 ft long.
    for (double dy : {-1.0, 1.0}) {
        for (double dx : {-2.79, 2.79}) {
            double on_circle = std::sqrt(circle_radius * circle_radius - dx * dx);
            segment(cr, x + dx, y + dy * on_circle, x + dx, y + dy * (on_circle + 2));
        }
    }
    // The L marks around the spot, where the centres' skates go.
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            cairo_move_to(cr, x + sx * 6, y + sy * 0.75);
            cairo_line_to(cr, x + sx * 2, y + sy * 0.75);
            cairo_line_to(cr, x + sx * 2, y + sy * 3.75);
        }
    }
    stroke_thin(cr, line_red);
    draw_spot(cr, x, y);
}

void draw_circles_and_spots(cairo_t* cr)
{
    circle_path(cr, 0, 0, circle_radius);
    stroke_thin(cr, line_blue);
    circle_path(cr, 0, 0, 0.5);
    set_color(cr, line_blue);
    cairo_fill(cr);
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            draw_end_circle(cr, sx * end_circle_x, sy * circle_y);
            draw_spot(cr, sx * neutral_dot_x, sy * circle_y);
        }
    }
    // Referee's crease at the near side boards.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, half_width, 10, pi, 2 * pi);
    stroke_thin(cr, line_red);
}

// The goal crease of the goal on side `side` (-1 left, +1 right): 8 ft wide, 4.5 ft straight
// sides closed by a 6 ft arc centred on the goal line.
void goal_crease_path(cairo_t* cr, double side)
{
    double gx = side * goal_line_x;
    double corner = std::atan2(4.0, 4.47);
    cairo_move_to(cr, gx, -4);
    cairo_line_to(cr, gx - side * 4.47, -4);
    if (side < 0)
        cairo_arc(cr, gx, 0, 6, -corner, corner);
    else
        cairo_arc_negative(cr, gx, 0, 6, pi + corner, pi - corner);
    cairo_line_to(cr, gx, 4);
    cairo_close_path(cr);
}

void draw_crease(cairo_t* cr, double side)
{
    double gx = side * goal_line_x;
    goal_crease_path(cr, side);
    set_color(cr, crease_blue);
    cairo_fill_preserve(cr);
    stroke_thin(cr, line_red);
    for (double sy : {-1.0, 1.0})
        segment(cr, gx - side * 4, sy * 4, gx - side * 4, sy * 3.55);
    stroke_thin(cr, line_red);
}

// The trapezoid behind the goal, where the goalie may play the puck.
void draw_trapezoid(cairo_t* cr, double side)
{
    for (double sy : {-1.0, 1.0})
        segment(cr, side * goal_line_x, sy * 11, side * half_length, sy * 14);
    stroke_thin(cr, line_red);
}

// The net seen from above: 6 ft between the posts, 44 in deep, a rounded back frame.
void draw_net(cairo_t* cr, double side)
{
    double gx = side * goal_line_x;
    double depth = 3.67;
    double left = side < 0 ? gx - depth : gx;
    rounded_rect_path(cr, left, -3, depth, 6, 1.4);
    set_color(cr, palette::white);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    for (double d = -9; d < 9; d += 0.6) {
        segment(cr, gx + d, -3, gx + d + 6, 3);
        segment(cr, gx + d, 3, gx + d + 6, -3);
    }
    set_color(cr, hex(0x7A8794), 0.55);
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    cairo_restore(cr);
    rounded_rect_path(cr, left, -3, depth, 6, 1.4);
    set_color(cr, line_red);
    cairo_set_line_width(cr, 0.32);
    cairo_stroke(cr);
    for (double sy : {-1.0, 1.0})
        circle_path(cr, gx, sy * 3, 0.3);
    cairo_fill(cr);
}

void draw_boards(cairo_t* cr)
{
    rink_outline_path(cr, board_thickness / 2);
    set_color(cr, hex(0xE3E8ED));
    cairo_set_line_width(cr, board_thickness);
    cairo_stroke(cr);
    rink_outline_path(cr, 0.18);
    set_color(cr, hex(0xF3C318));
    cairo_set_line_width(cr, 0.36);
    cairo_stroke(cr);
    rink_outline_path(cr, board_thickness);
    set_color(cr, palette::ink, 0.9);
    cairo_set_line_width(cr, 0.22);
    cairo_stroke(cr);
}

} // namespace

RinkFrame fit_rink(double x, double y, double w, double h)
{
    double outer = board_thickness + 0.2;
    double per_foot = std::min(w / (2 * (half_length + outer)), h / (2 * (half_width + outer)));
    return {x + w / 2, y + h / 2, per_foot};
}

RinkBounds rink_bounds(const RinkFrame& frame)
{
    double half_w = (half_length + board_thickness) * frame.per_foot;
    double half_h = (half_width + board_thickness) * frame.per_foot;
    return {frame.cx - half_w, frame.cy - half_h, 2 * half_w, 2 * half_h,
            (corner_radius + board_thickness) * frame.per_foot};
}

void draw_rink(cairo_t* cr, const RinkFrame& frame)
{
    cairo_save(cr);
    cairo_translate(cr, frame.cx, frame.cy);
    cairo_scale(cr, frame.per_foot, frame.per_foot);
    cairo_save(cr);
    rink_outline_path(cr, 0);
    cairo_clip(cr);
    fill_ice(cr);
    for (double side : {-1.0, 1.0})
        draw_crease(cr, side);
    draw_long_lines(cr);
    draw_circles_and_spots(cr);
    for (double side : {-1.0, 1.0}) {
        draw_trapezoid(cr, side);
        draw_net(cr, side);
    }
    cairo_restore(cr);
    draw_boards(cr);
    cairo_restore(cr);
}
