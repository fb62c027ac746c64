#include "view/path_lines.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/frame.h"
#include "model/recording.h"

namespace view {

namespace {

using Kind = DrawnLine::Kind;

constexpr engine::Color kInk{0, 0, 0, 0.7};
constexpr double kWidth = 5;
constexpr double kDotRadius = 5;
constexpr double kArmLength = 10;
constexpr double kEdge = 10;  // positions at or within this of the left or top edge are off the rink

// How far a recorded position may lie from the straight line that draws it, how long one
// such line may be (a software renderer walks the bounding box of every slanted line), and
// how many positions it covers at most (which bounds the cost of the test).
constexpr double kRunTolerance = 0.5;
constexpr double kMaxRunLength = 25;
constexpr size_t kMaxRun = 48;

std::shared_ptr<engine::Line> inkLine(Point a, Point b) {
    auto line = std::make_shared<engine::Line>(a.x, a.y, b.x, b.y);
    line->strokeWidth = kWidth;
    line->color = kInk;
    return line;
}

double distanceToSegment(Point p, Point a, Point b) {
    double vx = b.x - a.x, vy = b.y - a.y;
    double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

// One player's path as it is drawn: the start dot and the segments, in a group of their own
// in the paths' layer. A recorded path is made of 4- and 5-unit steps, and every
// line costs the renderer a draw of its own, so segments that continue one another and stay
// within kRunTolerance of one straight line are shown by a single line; linecache still
// lists every segment.
class PathDrawing {
public:
    explicit PathDrawing(PlayView& view) : view_(view) {}

    void dot(Point p) {
        auto* circle = group().add<engine::Circle>(kDotRadius);
        circle->x = p.x;
        circle->y = p.y;
        circle->fill = kInk;
        view_.drawnLines.push_back({Kind::Dot, p.x, p.y, p.x, p.y, group_});
    }

    void segment(Point a, Point b) {
        if (!continuesRun(a, b)) {
            endRun();
            run_.push_back(a);
        }
        run_.push_back(b);
        view_.drawnLines.push_back({Kind::Segment, a.x, a.y, b.x, b.y, group_});
    }

    void finish() { endRun(); }

private:
    engine::Group& group() {
        if (!group_) {
            group_ = std::make_shared<engine::Group>();
            group_->name = "path";
            view_.pathLayer->insert(group_);
        }
        return *group_;
    }

    bool continuesRun(Point a, Point b) const {
        if (run_.empty() || run_.back() != a || run_.size() >= kMaxRun) return false;
        if (std::hypot(b.x - run_.front().x, b.y - run_.front().y) > kMaxRunLength) return false;
        return std::all_of(run_.begin() + 1, run_.end(),
                           [&](Point p) { return distanceToSegment(p, run_.front(), b) <= kRunTolerance; });
    }

    void endRun() {
        if (run_.size() >= 2) group().insert(inkLine(run_.front(), run_.back()));
        run_.clear();
    }

    PlayView& view_;
    std::shared_ptr<engine::Group> group_;
    std::vector<Point> run_;
};

Point positionIn(const model::Frame& f, int k) {
    int base = model::playerBase(k);
    return {f.get(base + model::player_slot::x).num(), f.get(base + model::player_slot::y).num()};
}

bool visibleIn(const model::Frame& f, int k) {
    return f.get(model::playerBase(k) + model::player_slot::visible).isTrue();
}

bool onRink(Point p) { return p.x > kEdge && p.y > kEdge; }
bool isZero(Point p) { return p.x == 0 && p.y == 0; }
bool hasZero(Point p) { return p.x == 0 || p.y == 0; }

// The end mark of player k's path of N frames (N of 4 or more).
void placeEndMark(PlayView& view, const model::Play& play, int k) {
    int n = int(play.frames.size());
    auto P = [&](int f) { return positionIn(play.frames[f - 1], k); };
    Point last = P(n);
    // Stood still at the end: point away from the last place he came from.
    if (last == P(n - 1) && !hasZero(last)) {
        for (int g = n - 1; g >= 3; --g)
            if (Point q = P(g); q != last && !isZero(q)) {
                drawArrow(view, play, last.x, last.y, q.x, q.y, k);
                return;
            }
        return;
    }
    // Off the rink at the end: the mark goes where he last was.
    if (isZero(last)) {
        for (int g = n - 1; g >= 3; --g)
            if (Point q = P(g); !hasZero(q)) {
                Point from = P(g - 2);
                drawArrow(view, play, q.x, q.y, from.x, from.y, k);
                return;
            }
        return;
    }
    Point from = P(n - 3);
    drawArrow(view, play, last.x, last.y, from.x, from.y, k);
}

bool drawPath(PlayView& view, const model::Play& play, int k) {
    int n = int(play.frames.size());
    if (n < 3) return false;
    auto P = [&](int f) { return positionIn(play.frames[f - 1], k); };
    PathDrawing path(view);
    bool started = false;
    for (int f = 1; f <= n - 1; ++f) {
        if (!visibleIn(play.frames[f - 1], k)) continue;
        Point here = P(f), next = P(f + 1);
        if (!started) {
            // No segment leads from the start dot to the next position.
            if (onRink(here) && onRink(next) && f < n - 1) {
                path.dot(here);
                started = true;
            }
            continue;
        }
        if (onRink(next) && next != here) path.segment(here, next);
        if (f == n - 1 && f > 2) placeEndMark(view, play, k);
    }
    path.finish();
    return true;
}

}  // namespace

std::optional<EndMarkArms> endMarkArms(Point tip, Point ref, double blockCode) {
    if (hasZero(tip) || hasZero(ref)) return std::nullopt;
    double theta = tip.x != ref.x ? std::atan((tip.y - ref.y) / (tip.x - ref.x)) : M_PI / 2;
    double s = ref.x < tip.x ? 1 : tip.x < ref.x ? -1 : tip.y < ref.y ? -1 : 1;
    double alpha = (blockCode < model::kBlockCode ? 45 : 90) * M_PI / 180;
    double d = kArmLength * s;
    return EndMarkArms{{tip.x - d * std::cos(alpha + theta), tip.y - d * std::sin(alpha + theta)},
                       {tip.x - d * std::cos(alpha - theta), tip.y + d * std::sin(alpha - theta)}};
}

bool drawPathLines(PlayView& view, const model::Play& play, int player) {
    int last = std::min<int>(model::kPlayers, play.players.size());
    if (player != 0) return player >= 1 && player <= last && drawPath(view, play, player);
    clearPathLines(view);
    bool drawn = false;
    for (int k = 1; k <= last; ++k) drawn = drawPath(view, play, k) || drawn;
    return drawn;
}

void drawArrow(PlayView& view, const model::Play& play, double tx, double ty, double qx, double qy, int player) {
    Point tip{tx, ty};
    auto arms = endMarkArms(tip, {qx, qy}, model::blockCode(play, player));
    if (!arms) return;
    drawIntoLinegroup(view, Kind::Arm, tip, arms->e1);
    drawIntoLinegroup(view, Kind::Arm, tip, arms->e2);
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
