// Outlines of circles and rounded rectangles, and stroked polylines, as triangles.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/geometry_batch.h"

namespace platform {

struct Point {
    double x, y;
};

// Straight pieces for a quarter arc of `radiusPixels`, fine enough to look round.
int quarterArcPieces(double radiusPixels);

// Centred on (0, 0), clockwise on screen from the rightmost point: 4 * quarterPieces points.
std::vector<Point> circleOutline(double radius, int quarterPieces);

// Centred on (0, 0), clockwise from the top right corner; (quarterPieces + 1) points a corner,
// so outlines with equal `quarterPieces` can be banded together. `radius` is clamped to fit.
std::vector<Point> roundedRectOutline(double width, double height, double radius, int quarterPieces);

// A stroke of `width` pixels along `points` (pixels): one quad a segment, flat ends, and a
// round join on the outer side of each turn wide enough to leave a visible gap.
void addPolyline(GeometryBatch& batch, const std::vector<SDL_FPoint>& points, float width, SDL_Color color);

}  // namespace platform
