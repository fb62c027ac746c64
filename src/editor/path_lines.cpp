#include "editor/path_lines.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/editor.h"
#include "model/notation.h"

namespace editor {

namespace {

using Kind = editor::DrawnLine::Kind;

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
// group of their own on top of everything on screen, the end mark in the drawing layer.
// linecache lists the dot, every segment and the two arms of the end mark.
void drawPath(Editor& ed, int k, const std::vector<model::Flight>& flights) {
    model::PlayerPath path = model::pathOf(ed.play.frames, k);
    if (!path.dot) return;
    auto group = std::make_shared<engine::Group>();
    group->name = "path";
    ed.scene->insert(group);
    const engine::Color ink = teamInk(k);
    auto* circle = group->add<engine::Circle>(model::kDotRadius);
    circle->x = path.dot->x;
    circle->y = path.dot->y;
    circle->fill = ink;
    ed.drawnLines.push_back({Kind::Dot, path.dot->x, path.dot->y, path.dot->x, path.dot->y, group});
    for (const model::PathSegment& s : path.segments) ed.drawnLines.push_back({Kind::Segment, s.a.x, s.a.y, s.b.x, s.b.y, group});
    for (const model::Stroke& stroke : model::strokesOf(path)) {
        if (stroke.kind != model::Stroke::Kind::Mark) {
            group->insert(polyline(stroke.points, stroke.width, ink));
            continue;
        }
        // The two arms, each a line of its own, from the tip.
        for (Point end : {stroke.points[0], stroke.points[2]}) {
            auto arm = polyline({stroke.points[1], end}, stroke.width, ink);
            ed.lineLayer->insert(arm);
            ed.drawnLines.push_back({Kind::Arm, stroke.points[1].x, stroke.points[1].y, end.x, end.y, arm});
        }
    }
    for (const model::Flight& flight : flights)
        if (flight.player == k)
            for (const model::Stroke& stroke : model::strokesOf(flight)) group->insert(polyline(stroke.points, stroke.width, ink));
    model::Player& p = *ed.play.players[k - 1];
    if (p.visible) p.toFront();
}

}  // namespace

void drawPathLines(Editor& ed, int player) {
    if (!ed.settings.showLines) return;
    int last = std::min<int>(model::kPlayers, ed.play.players.size());
    if (player == 0) clearPathLines(ed);
    if (ed.play.frames.size() < 3) return;
    const std::vector<model::Flight> flights = model::flightsOf(ed.play.frames);
    if (player != 0) {
        if (player >= 1 && player <= last) drawPath(ed, player, flights);
        return;
    }
    for (int k = 1; k <= last; ++k) drawPath(ed, k, flights);
}

void clearPathLines(Editor& ed) {
    // A path's group goes with its first entry; removing it again does nothing.
    for (const editor::DrawnLine& line : ed.drawnLines) line.shownBy->removeSelf();
    ed.drawnLines.clear();
}

void drawIntoLinegroup(Editor& ed, Kind kind, Point a, Point b) {
    auto line = inkLine(a, b);
    ed.lineLayer->insert(line);
    ed.drawnLines.push_back({kind, a.x, a.y, b.x, b.y, line});
}

}  // namespace editor
