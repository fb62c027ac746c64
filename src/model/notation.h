// The play drawn the way hockey coaches draw it, worked out from its frames alone: for each
// player his path (solid where he skates, wavy where he carries the puck, an arrowhead at
// its end or a bar for a blocker), a dashed line with an arrow for each pass to where it was
// caught, a double line with a bold arrow for each shot to where the puck came to rest; each
// team's lines in a darker shade of its colour. Every drawer (the editor, the export, the
// play sheet) draws these strokes; the browser viewer's script computes the same ones.
#pragma once

#include <optional>
#include <vector>

#include "model/frame.h"

namespace model {

struct NotePoint {
    double x = 0, y = 0;
    bool operator==(const NotePoint&) const = default;
};

struct EndMarkArms {
    NotePoint e1, e2;
};

// The arms of the end mark at `tip`, pointing away from `ref`: 10 units each, opening 45
// degrees to each side of the way back (an arrowhead) for block codes below 2, 90 degrees (a
// bar across the end) from 2 on. None when any coordinate is 0.
std::optional<EndMarkArms> endMarkArms(NotePoint tip, NotePoint ref, double blockCode);

struct PathSegment {
    NotePoint a, b;
    bool carry = false;  // he holds a puck at both ends
};

struct EndMark {
    NotePoint tip;
    EndMarkArms arms;
};

// One player's path: the dot where it starts, a segment for each recorded step after it,
// the end mark. Nothing unless the play has three frames or more.
struct PlayerPath {
    int player = 0;
    std::optional<NotePoint> dot;
    std::vector<PathSegment> segments;
    std::optional<EndMark> mark;
};

// A puck that left a player's stick: a pass (caught by a team mate, or aimed at one and
// missed) or a shot, from where the player stood to where it was caught or came to rest.
struct Flight {
    enum class Kind { Pass, Shot };
    Kind kind = Kind::Pass;
    int player = 0;    // the passer or shooter
    int receiver = 0;  // who caught the pass, 0 for none
    NotePoint from, to;
    bool operator==(const Flight&) const = default;
};

PlayerPath pathOf(const std::vector<Frame>& frames, int player);
// Every pass and shot of the play, in the order they were made (by frame, then by puck).
std::vector<Flight> flightsOf(const std::vector<Frame>& frames);

// A line to draw: a polyline in content units, in its player's team ink.
struct Stroke {
    enum class Kind { Skate, Carry, Pass, Shot, Mark };
    Kind kind = Kind::Skate;
    int player = 0;
    double width = 0;
    std::vector<NotePoint> points;
};

struct Ink {
    double r, g, b;
};
// The darker shade of the player's team colour (1 to 11 red, 12 to 22 blue).
Ink inkOf(int player);
constexpr double kDotRadius = 5;

// The strokes of a path: its runs of skating and of carrying, and its end mark.
std::vector<Stroke> strokesOf(const PlayerPath& path);
// The strokes of a pass (dashes and an arrowhead) or a shot (two lines and a bold arrowhead).
std::vector<Stroke> strokesOf(const Flight& flight);

}  // namespace model
