#include "model/notation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace model {

namespace {

constexpr double kEdge = 10;  // positions at or within this of the left or top edge are off the rink
constexpr double kArmLength = 10;
constexpr int kBlocking = 2;
constexpr int kTeamSize = 11;

// What the lines look like, in content units.
constexpr double kSkateWidth = 4;
constexpr double kCarryWidth = 3;
constexpr double kWaveAmplitude = 4;
constexpr double kWaveLength = 16;
constexpr double kWaveSample = 2;
constexpr double kPassWidth = 3;
constexpr double kDash = 9, kGap = 6;
constexpr double kShotWidth = 2.5;
constexpr double kShotHalfGap = 3;
constexpr double kHeadLength = 12;
constexpr double kHeadAngle = 30 * M_PI / 180;
constexpr double kShotHeadLength = 15;
constexpr double kShotHeadAngle = 35 * M_PI / 180;
// A flight's line stops short of the tokens at its ends: a player's, a resting puck's.
constexpr double kPlayerClearance = 16;
constexpr double kPuckClearance = 8;
// A loose puck this close to a team mate of the passer (in x and in y) was passed to him: the
// catch box, plus the step by which a pass may stop short.
constexpr double kAimedAt = 11;

NotePoint positionIn(const Frame& f, int k) {
    int base = playerBase(k);
    return {f.get(base + player_slot::x).num(), f.get(base + player_slot::y).num()};
}

bool visibleIn(const Frame& f, int k) { return f.get(playerBase(k) + player_slot::visible).isTrue(); }
bool holdsBall(const Frame& f, int k) { return f.get(playerBase(k) + player_slot::ball).num() > 0; }

bool onRink(NotePoint p) { return p.x > kEdge && p.y > kEdge; }
bool isZero(NotePoint p) { return p.x == 0 && p.y == 0; }
bool hasZero(NotePoint p) { return p.x == 0 || p.y == 0; }

double blockCodeOf(const std::vector<Frame>& frames, int k) {
    return frames.empty() ? 0 : frames.front().get(playerBase(k) + player_slot::code).num();
}

// Where the end mark of player k's path goes (N of 4 or more): the tip and the point it
// points away from.
std::optional<std::pair<NotePoint, NotePoint>> endMarkPlace(const std::vector<Frame>& frames, int k) {
    int n = int(frames.size());
    auto P = [&](int f) { return positionIn(frames[f - 1], k); };
    NotePoint last = P(n);
    // Stood still at the end: point away from the last place he came from.
    if (last == P(n - 1) && !hasZero(last)) {
        for (int g = n - 1; g >= 3; --g)
            if (NotePoint q = P(g); q != last && !isZero(q)) return std::pair{last, q};
        return std::nullopt;
    }
    // Off the rink at the end: the mark goes where he last was.
    if (isZero(last)) {
        for (int g = n - 1; g >= 3; --g)
            if (NotePoint q = P(g); !hasZero(q)) return std::pair{q, P(g - 2)};
        return std::nullopt;
    }
    return std::pair{last, P(n - 3)};
}

// ---- Flights

int carrierOf(const Frame& f, int ball) {
    for (int k = 1; k <= kPlayers; ++k)
        if (visibleIn(f, k) && f.get(playerBase(k) + player_slot::ball).num() == ball) return k;
    return 0;
}

// carrierOf for every ball at once: at b, the first visible player holding ball b, or 0.
using Carriers = std::array<int, kBalls + 1>;
Carriers carriersIn(const Frame& f) {
    Carriers carriers{};
    for (int k = kPlayers; k >= 1; --k) {
        if (!visibleIn(f, k)) continue;
        double ball = f.get(playerBase(k) + player_slot::ball).num();
        if (ball >= 1 && ball <= kBalls && ball == std::floor(ball)) carriers[int(ball)] = k;
    }
    return carriers;
}

bool ballOnRink(const Frame& f, int b) {
    return !f.get(ballBase(b) + ball_slot::x).isAbsent() && f.get(ballBase(b) + ball_slot::onRink).isTrue();
}
NotePoint ballAt(const Frame& f, int b) {
    return {f.get(ballBase(b) + ball_slot::x).num(), f.get(ballBase(b) + ball_slot::y).num()};
}

bool sameTeam(int a, int b) { return (a <= kTeamSize) == (b <= kTeamSize); }

// A team mate of the passer standing where the loose puck lies.
bool aimedAtTeamMate(const Frame& f, int passer, NotePoint rest) {
    for (int k = 1; k <= kPlayers; ++k) {
        if (k == passer || !sameTeam(k, passer) || !showsPlayer(f, k)) continue;
        NotePoint p = positionIn(f, k);
        if (std::abs(p.x - rest.x) < kAimedAt && std::abs(p.y - rest.y) < kAimedAt) return true;
    }
    return false;
}

// Ball b left player a's stick in frame `at` (from 1): follow it until it is caught or lies
// still. Nothing when it was taken off the rink rather than played.
std::optional<Flight> followBall(const std::vector<Frame>& frames, int at, int b, int a) {
    const Frame& before = frames[at - 2];
    NotePoint from = positionIn(before, a);
    int n = int(frames.size());
    for (int g = at; g <= n; ++g) {
        const Frame& f = frames[g - 1];
        if (int r = carrierOf(f, b); r != 0 && r != a) return Flight{Flight::Kind::Pass, a, r, from, positionIn(f, r)};
        if (!ballOnRink(f, b)) {
            if (g == at) return std::nullopt;
            NotePoint rest = ballAt(frames[g - 2], b);
            return Flight{aimedAtTeamMate(before, a, rest) ? Flight::Kind::Pass : Flight::Kind::Shot, a, 0, from, rest};
        }
        if (g == n || ballAt(frames[g], b) == ballAt(f, b)) {
            NotePoint rest = ballAt(f, b);
            return Flight{aimedAtTeamMate(before, a, rest) ? Flight::Kind::Pass : Flight::Kind::Shot, a, 0, from, rest};
        }
    }
    return std::nullopt;
}

// ---- Geometry

NotePoint operator+(NotePoint a, NotePoint b) { return {a.x + b.x, a.y + b.y}; }
NotePoint operator-(NotePoint a, NotePoint b) { return {a.x - b.x, a.y - b.y}; }
NotePoint operator*(NotePoint a, double s) { return {a.x * s, a.y * s}; }
double lengthOf(NotePoint v) { return std::hypot(v.x, v.y); }
NotePoint unit(NotePoint v) {
    double l = lengthOf(v);
    return l > 0 ? v * (1 / l) : NotePoint{};
}
NotePoint normalOf(NotePoint u) { return {-u.y, u.x}; }

// The points of a polyline every `step` units along it, its ends included.
std::vector<NotePoint> resampled(const std::vector<NotePoint>& line, double step) {
    std::vector<NotePoint> out{line.front()};
    double carried = 0;  // length walked since the last sample
    for (size_t i = 1; i < line.size(); ++i) {
        NotePoint a = line[i - 1], d = line[i] - a;
        double len = lengthOf(d);
        double s = step - carried;
        for (; s <= len; s += step) out.push_back(a + d * (s / len));
        carried = len - (s - step);
    }
    if (out.back() != line.back()) out.push_back(line.back());
    return out;
}

// A wave about the line, fading in and out at its ends so that it starts and ends on it.
std::vector<NotePoint> wavy(const std::vector<NotePoint>& line) {
    std::vector<NotePoint> centre = resampled(line, kWaveSample);
    if (centre.size() < 3) return line;
    std::vector<double> along(centre.size(), 0);
    for (size_t i = 1; i < centre.size(); ++i) along[i] = along[i - 1] + lengthOf(centre[i] - centre[i - 1]);
    const double total = along.back();
    std::vector<NotePoint> out;
    out.reserve(centre.size());
    for (size_t i = 0; i < centre.size(); ++i) {
        NotePoint u = unit(centre[std::min(i + 1, centre.size() - 1)] - centre[i == 0 ? 0 : i - 1]);
        double fade = std::clamp(std::min(along[i], total - along[i]) / (kWaveLength / 4), 0.0, 1.0);
        double offset = kWaveAmplitude * fade * std::sin(2 * M_PI * along[i] / kWaveLength);
        out.push_back(centre[i] + normalOf(u) * offset);
    }
    return out;
}

// An arrowhead at `tip` for a line coming from `from`: e1, tip, e2.
std::vector<NotePoint> arrowhead(NotePoint tip, NotePoint from, double length, double angle) {
    NotePoint back = unit(from - tip);
    auto turned = [&](double a) {
        return tip + NotePoint{back.x * std::cos(a) - back.y * std::sin(a), back.x * std::sin(a) + back.y * std::cos(a)} * length;
    };
    return {turned(angle), tip, turned(-angle)};
}

// The flight's line between the tokens at its ends, when there is room for it.
std::pair<NotePoint, NotePoint> clearedEnds(const Flight& flight) {
    double atEnd = flight.receiver != 0 ? kPlayerClearance : kPuckClearance;
    NotePoint d = flight.to - flight.from;
    double len = lengthOf(d);
    if (len <= kPlayerClearance + atEnd + kHeadLength) return {flight.from, flight.to};
    NotePoint u = d * (1 / len);
    return {flight.from + u * kPlayerClearance, flight.to - u * atEnd};
}

}  // namespace

std::optional<EndMarkArms> endMarkArms(NotePoint tip, NotePoint ref, double blockCode) {
    if (hasZero(tip) || hasZero(ref)) return std::nullopt;
    double theta = tip.x != ref.x ? std::atan((tip.y - ref.y) / (tip.x - ref.x)) : M_PI / 2;
    double s = ref.x < tip.x ? 1 : tip.x < ref.x ? -1 : tip.y < ref.y ? -1 : 1;
    double alpha = (blockCode < kBlocking ? 45 : 90) * M_PI / 180;
    double d = kArmLength * s;
    return EndMarkArms{{tip.x - d * std::cos(alpha + theta), tip.y - d * std::sin(alpha + theta)},
                       {tip.x - d * std::cos(alpha - theta), tip.y + d * std::sin(alpha - theta)}};
}

PlayerPath pathOf(const std::vector<Frame>& frames, int k) {
    PlayerPath path;
    path.player = k;
    int n = int(frames.size());
    if (n < 3) return path;
    auto P = [&](int f) { return positionIn(frames[f - 1], k); };
    for (int f = 1; f <= n - 1; ++f) {
        if (!visibleIn(frames[f - 1], k)) continue;
        NotePoint here = P(f), next = P(f + 1);
        if (!path.dot) {
            // No segment leads from the start dot to the next position.
            if (onRink(here) && onRink(next) && f < n - 1) path.dot = here;
            continue;
        }
        if (onRink(next) && next != here)
            path.segments.push_back({here, next, holdsBall(frames[f - 1], k) && holdsBall(frames[f], k)});
        if (f == n - 1 && f > 2)
            if (auto place = endMarkPlace(frames, k))
                if (auto arms = endMarkArms(place->first, place->second, blockCodeOf(frames, k)))
                    path.mark = EndMark{place->first, *arms};
    }
    return path;
}

std::vector<Flight> flightsOf(const std::vector<Frame>& frames) {
    std::vector<Flight> flights;
    if (frames.empty()) return flights;
    Carriers before = carriersIn(frames.front());
    for (int f = 2; f <= int(frames.size()); ++f) {
        Carriers now = carriersIn(frames[f - 1]);
        for (int b = 1; b <= kBalls; ++b) {
            int a = before[b];
            if (a == 0 || now[b] == a) continue;
            if (auto flight = followBall(frames, f, b, a)) flights.push_back(*flight);
        }
        before = now;
    }
    return flights;
}

Ink inkOf(int player) {
    // The team colours of the player tokens, darkened.
    return player <= kTeamSize ? Ink{0x8A / 255.0, 0x11 / 255.0, 0x19 / 255.0} : Ink{0x0D / 255.0, 0x32 / 255.0, 0x75 / 255.0};
}

std::vector<Stroke> strokesOf(const PlayerPath& path) {
    std::vector<Stroke> strokes;
    for (const PathSegment& s : path.segments) {
        Stroke::Kind kind = s.carry ? Stroke::Kind::Carry : Stroke::Kind::Skate;
        bool continues = !strokes.empty() && strokes.back().kind == kind && strokes.back().points.back() == s.a;
        if (!continues) strokes.push_back({kind, path.player, s.carry ? kCarryWidth : kSkateWidth, {s.a}});
        strokes.back().points.push_back(s.b);
    }
    for (Stroke& s : strokes)
        if (s.kind == Stroke::Kind::Carry) s.points = wavy(s.points);
    if (path.mark)
        strokes.push_back({Stroke::Kind::Mark, path.player, kSkateWidth, {path.mark->arms.e1, path.mark->tip, path.mark->arms.e2}});
    return strokes;
}

std::vector<Stroke> strokesOf(const Flight& flight) {
    auto [from, to] = clearedEnds(flight);
    NotePoint d = to - from;
    double len = lengthOf(d);
    if (len <= 0) return {};
    NotePoint u = d * (1 / len);
    std::vector<Stroke> strokes;
    if (flight.kind == Flight::Kind::Pass) {
        for (double s = 0; s < len; s += kDash + kGap)
            strokes.push_back({Stroke::Kind::Pass, flight.player, kPassWidth, {from + u * s, from + u * std::min(len, s + kDash)}});
        strokes.push_back({Stroke::Kind::Pass, flight.player, kPassWidth, arrowhead(to, from, kHeadLength, kHeadAngle)});
        return strokes;
    }
    // The two lines end inside the arrowhead, which closes them.
    NotePoint side = normalOf(u) * kShotHalfGap;
    NotePoint end = to - u * (kShotHeadLength * 0.5);
    for (double sign : {1.0, -1.0})
        strokes.push_back({Stroke::Kind::Shot, flight.player, kShotWidth, {from + side * sign, end + side * sign}});
    strokes.push_back({Stroke::Kind::Shot, flight.player, kShotWidth + 0.5, arrowhead(to, from, kShotHeadLength, kShotHeadAngle)});
    return strokes;
}

}  // namespace model
