#pragma once
#include <cairo.h>

// Where a rink lies in an image: its centre and the scale in units per foot.
struct RinkFrame {
    double cx, cy, per_foot;
};

// The largest rink, boards included, that fits the box, centred in it.
RinkFrame fit_rink(double x, double y, double w, double h);

// The outer edge of the boards, in image units.
struct RinkBounds {
    double x, y, w, h, radius;
};
RinkBounds rink_bounds(const RinkFrame& frame);

// A top view of an NHL-size rink (200 x 85 ft): boards, ice and every marking.
void draw_rink(cairo_t* cr, const RinkFrame& frame);
