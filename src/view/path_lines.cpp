#include "view/path_lines.h"

#include <algorithm>
#include <memory>

namespace view {

namespace {

using Kind = DrawnLine::Kind;

// Freehand strokes: black at 70%, 5 units wide.
constexpr engine::Color kInk{0, 0, 0, 0.7};
constexpr double kWidth = 5;

engine::Color teamInk(int player) {
    model::Ink ink = model::inkOf(player);
    return {float(ink.r), float(ink.g), float(ink.b), 1};
}

std::shared_ptr<engine::Line> polyline(const std::vector<Point>& points, double width, engine::Color color) {
    auto line = std::make_shared<engine::Line>(points[0].x, points[0].y, points[1].x, points[1].y);
    for (size_t i = 2; i < points.size(); ++i) line->append(points[i].x, points[i].y);
    line->strokeWidth = width;
    line->color = color;
    return line;
}

std::shared_ptr<engine::Line> inkLine(Point a, Point b) { return polyline({a, b}, kWidth, kInk); }

// One player's path as it is drawn: the start dot, his strokes and his passes and shots in a
// group of their own in the paths' layer, the end mark in the drawing layer. drawnLines
// lists the dot, every segment and the two arms of the end mark. False when he has no path.
bool drawPath(PlayView& view, const model::Play& play, int k, const std::vector<model::Flight>& flights) {
    model::PlayerPath path = model::pathOf(play.frames, k);
    if (!path.dot) return false;
    auto group = std::make_shared<engine::Group>();
    group->name = "path";
    view.pathLayer->insert(group);
    const engine::Color ink = teamInk(k);
    auto* circle = group->add<engine::Circle>(model::kDotRadius);
    circle->x = path.dot->x;
    circle->y = path.dot->y;
    circle->fill = ink;
    view.drawnLines.push_back({Kind::Dot, path.dot->x, path.dot->y, path.dot->x, path.dot->y, group});
    for (const model::PathSegment& s : path.segments) view.drawnLines.push_back({Kind::Segment, s.a.x, s.a.y, s.b.x, s.b.y, group});
    for (const model::Stroke& stroke : model::strokesOf(path)) {
        if (stroke.kind != model::Stroke::Kind::Mark) {
            group->insert(polyline(stroke.points, stroke.width, ink));
            continue;
        }
        // The two arms, each a line of its own, from the tip.
        for (Point end : {stroke.points[0], stroke.points[2]}) {
            auto arm = polyline({stroke.points[1], end}, stroke.width, ink);
            view.lineLayer->insert(arm);
            view.drawnLines.push_back({Kind::Arm, stroke.points[1].x, stroke.points[1].y, end.x, end.y, arm});
        }
    }
    for (const model::Flight& flight : flights)
        if (flight.player == k)
            for (const model::Stroke& stroke : model::strokesOf(flight)) group->insert(polyline(stroke.points, stroke.width, ink));
    return true;
}

}  // namespace

std::vector<int> drawPathLines(PlayView& view, const model::Play& play, int player) {
    std::vector<int> drawn;
    int last = std::min<int>(model::kPlayers, play.players.size());
    if (player == 0) clearPathLines(view);
    if (play.frames.size() < 3) return drawn;
    const std::vector<model::Flight> flights = model::flightsOf(play.frames);
    for (int k = player == 0 ? 1 : player; k <= (player == 0 ? last : std::min(player, last)); ++k)
        if (k >= 1 && drawPath(view, play, k, flights)) drawn.push_back(k);
    return drawn;
}

void clearPathLines(PlayView& view) {
    // A path's group goes with its first entry; removing it again does nothing.
    for (const DrawnLine& line : view.drawnLines) line.shownBy->removeSelf();
    view.drawnLines.clear();
}

void drawIntoLinegroup(PlayView& view, Kind kind, Point a, Point b) {
    auto line = inkLine(a, b);
    view.lineLayer->insert(line);
    view.drawnLines.push_back({kind, a.x, a.y, b.x, b.y, line});
}

}  // namespace view
