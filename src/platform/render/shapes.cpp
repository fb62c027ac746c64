/*
 * Turns curves into straight pieces: outlines as lists of points, and strokes as quads and
 * triangles added to a GeometryBatch. The outline functions take their fineness from the caller,
 * who can get it from quarterArcPieces. addPolyline walks the points once and remembers the last
 * segment that had a length, so that addRoundJoin can fill the gap where the next one turns away.
 */
#include "platform/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

SDL_Vertex vertex(float x, float y, SDL_Color c) { return {{x, y}, c, {0, 0}}; }

struct Segment {
    SDL_FPoint from;
    float dx, dy;  // unit direction
};

// Fills the wedge that opens on the outer side where segment `a` turns into `b`: an arc of
// radius `half` about the shared point, in pieces of at most 30 degrees.
void addRoundJoin(GeometryBatch& batch, const Segment& a, const Segment& b, float half, SDL_Color color) {
    float cross = a.dx * b.dy - a.dy * b.dx, dot = a.dx * b.dx + a.dy * b.dy;
    float turn = std::atan2(std::abs(cross), dot);
    if (half * 2 * std::sin(turn / 2) < 0.5f) return;  // the gap would be under half a pixel
    float side = cross < 0 ? 1 : -1;  // the outer side, along the segments' left normals
    // The arc starts on the outer normal of `a` and ends on that of `b`. From direction (1, 0) to
    // (0, 1), cross is 1 and side -1, so it runs from -90 to 0 degrees.
    float start = std::atan2(side * a.dx, -side * a.dy);
    float sweep = cross < 0 ? -turn : turn;
    int pieces = std::max(1, int(std::ceil(turn / (M_PI / 6))));
    SDL_FPoint c = b.from;
    auto at = [&](int i) {
        float angle = start + sweep * i / pieces;
        return vertex(c.x + half * std::cos(angle), c.y + half * std::sin(angle), color);
    };
    for (int i = 0; i < pieces; ++i) batch.addTriangle(vertex(c.x, c.y, color), at(i), at(i + 1));
}

}  // namespace

// A piece covers about 3 pixels of arc: radius 20 gives 10 pieces. Small arcs keep 2, and the cap
// of 45 means 2 degrees a piece.
int quarterArcPieces(double radiusPixels) { return std::clamp(int(std::ceil(radiusPixels / 2)), 2, 45); }

std::vector<Point> circleOutline(double radius, int quarterPieces) {
    int n = 4 * std::max(1, quarterPieces);
    std::vector<Point> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

std::vector<Point> roundedRectOutline(double width, double height, double radius, int quarterPieces) {
    double hw = std::max(0.0, width / 2), hh = std::max(0.0, height / 2);
    // A 100 x 60 rectangle with radius 50 gets radius 30, which puts the top right arc's centre at
    // (20, 0).
    double r = std::clamp(radius, 0.0, std::min(hw, hh));
    const Point corners[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
    std::vector<Point> out;
    out.reserve(4 * (quarterPieces + 1));
    for (int c = 0; c < 4; ++c) {
        double start = -M_PI / 2 + c * M_PI / 2;  // top right corner starts at the top
        for (int i = 0; i <= quarterPieces; ++i) {
            // With 0 pieces each corner is a single point, and the test avoids dividing by 0.
            double a = start + (quarterPieces > 0 ? M_PI / 2 * i / quarterPieces : 0);
            out.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
        }
    }
    return out;
}

void addPolyline(GeometryBatch& batch, const std::vector<SDL_FPoint>& points, float width, SDL_Color color) {
    float half = width / 2;
    std::optional<Segment> previous;
    for (size_t i = 1; i < points.size(); ++i) {
        SDL_FPoint a = points[i - 1], b = points[i];
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // A repeated point gives no direction and would divide by 0. `previous` stays as it was,
        // so the join still forms across it.
        if (len <= 0) continue;
        Segment seg{a, dx / len, dy / len};
        float nx = -seg.dy * half, ny = seg.dx * half;
        batch.addQuad(vertex(a.x + nx, a.y + ny, color), vertex(b.x + nx, b.y + ny, color),
                      vertex(b.x - nx, b.y - ny, color), vertex(a.x - nx, a.y - ny, color));
        if (previous) addRoundJoin(batch, *previous, seg, half, color);
        previous = seg;
    }
}

}  // namespace platform
