// The play with every line of the notation (tests/fixtures/notation_play.txt), recorded in the
// driver and saved; and what a picture of it shows along its lines.
#pragma once

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/notation.h"
#include "storage/play_name.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

namespace testing_support {

inline std::string notationPlayScript() {
    std::ifstream in(KORVALO_SOURCE_DIR "/tests/fixtures/notation_play.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const std::string kNotationPlayFile = storage::playFileName("Breakout Notation", "0000", 5);
inline const std::string kNotationDescription =
    "LW carries up the left side and passes to C, who carries it over the line and shoots. D blocks the lane.";

// Whether a point of a picture is the ink of a team's lines; `clear` says whether it lies
// clear of the tokens on the rink (a line runs under them).
struct LineProbe {
    std::function<bool(double x, double y)> isInk;
    std::function<bool(double x, double y)> clear;

    // The runs of ink and of ice met every unit along a to b, where it is clear.
    std::vector<std::pair<bool, int>> runsAlong(model::NotePoint a, model::NotePoint b) const {
        std::vector<std::pair<bool, int>> runs;
        double len = std::hypot(b.x - a.x, b.y - a.y);
        for (double s = 0; s <= len; s += 1) {
            double x = a.x + (b.x - a.x) * s / len, y = a.y + (b.y - a.y) * s / len;
            if (!clear(x, y)) continue;
            bool ink = isInk(x, y);
            if (runs.empty() || runs.back().first != ink) runs.push_back({ink, 0});
            ++runs.back().second;
        }
        return runs;
    }
    // Gaps of 3 units or more between inked stretches.
    int gapsAlong(model::NotePoint a, model::NotePoint b) const {
        auto runs = runsAlong(a, b);
        int gaps = 0;
        for (size_t i = 1; i + 1 < runs.size(); ++i) gaps += !runs[i].first && runs[i].second >= 3;
        return gaps;
    }
    // Points along a to b where the straight line is ice but the ink lies within 7 units to
    // its side: the line drawn there has left the straight line.
    int offTheLineAlong(model::NotePoint a, model::NotePoint b) const {
        double len = std::hypot(b.x - a.x, b.y - a.y);
        double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
        int off = 0;
        for (double s = 0; s <= len; s += 1) {
            double x = a.x + (b.x - a.x) * s / len, y = a.y + (b.y - a.y) * s / len;
            if (!clear(x, y) || isInk(x, y)) continue;
            for (double d = 2; d <= 7; d += 1)
                if (isInk(x + nx * d, y + ny * d) || isInk(x - nx * d, y - ny * d)) {
                    ++off;
                    break;
                }
        }
        return off;
    }
};

// The first pass of the play, and the straight line between the ends of the first run of
// player k's path that is (or is not) a carry.
inline model::Flight firstPass(const std::vector<model::Frame>& frames) {
    for (const model::Flight& f : model::flightsOf(frames))
        if (f.kind == model::Flight::Kind::Pass) return f;
    return {};
}
inline std::pair<model::NotePoint, model::NotePoint> firstRun(const std::vector<model::Frame>& frames, int k, bool carry) {
    model::PlayerPath path = model::pathOf(frames, k);
    std::pair<model::NotePoint, model::NotePoint> run{};
    bool in = false;
    for (const model::PathSegment& s : path.segments) {
        if (s.carry != carry) {
            if (in) break;
            continue;
        }
        if (!in) run.first = s.a;
        in = true;
        run.second = s.b;
    }
    return run;
}

}  // namespace testing_support
