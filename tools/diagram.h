#pragma once
#include "paint.h"

#include <cairo.h>

#include <span>

struct Point {
    double x, y;
};

enum class PathEnd { Arrow, Tee };

// A player's route as the app draws it: a start dot, a smooth line through the points and
// an arrowhead (or a "T" for a blocking player) at the end. Width is the line width.
void draw_route(cairo_t* cr, std::span<const Point> points, double width, PathEnd end,
                Rgb color, double alpha);

// The flight of a pass or a shot: a dashed straight line.
void draw_flight(cairo_t* cr, Point from, Point to, double width, Rgb color, double alpha);
