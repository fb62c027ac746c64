// The notation worked out from recorded frames: carries and skating on a path, passes and
// shots from real flights, and the strokes that draw them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/ball_flight.h"
#include "model/notation.h"
#include "support/bare_play.h"

using namespace model;
using model_testing::BarePlay;

namespace {

constexpr double kRowY = 300;  // the bare play's row of players; player k stands at 100 + 30 k

// Flies the flight to its end with `carrier` credited and `receiver` to catch it.
void fly(BarePlay& bare, std::optional<BallFlight> flight, int carrier, int receiver) {
    // ASSERT_TRUE returns only from this helper, so a flight that did not begin is reported here
    // while the calling test goes on.
    ASSERT_TRUE(flight);
    // Each step advances the flight; the loop ends with the first answer other than Flying.
    while (flight->step(bare.play, carrier, receiver) == FlightStep::Flying) {
    }
}

// Player 1 carries ball 1 in a play of `frames` frames; nobody moves.
BarePlay carrying(int frames) {
    BarePlay bare;
    bare.give(1, 1);
    bare.record(frames);
    return bare;
}

double distanceToLine(NotePoint p, NotePoint a, NotePoint b) {
    // The cross product of the line's direction and the way from a to p, divided by the line's
    // length. For a (100, 200), b (100, 400) and p (103, 400) that is 200 * 3 / 200 = 3. a and b
    // must differ, or the length is 0.
    double vx = b.x - a.x, vy = b.y - a.y;
    return std::abs(vx * (p.y - a.y) - vy * (p.x - a.x)) / std::hypot(vx, vy);
}

}  // namespace

TEST(Notation, FlightsAreWhereThePuckLeftAStickAndWhereItWasCaughtOrLay) {
    struct Case {
        const char* name;
        bool pass;
        int receiver;         // the player the flight's catch is checked for
        // 190 is where player 3 stands (100 + 30 * 3) and 460 where player 12 does. In the second
        // case the catch is checked for player 2, so the puck reaches player 3's feet uncaught and
        // the expected catcher is 0.
        double tx, ty;        // the target
        std::vector<Flight> expected;
    } cases[] = {
        {"a pass caught by its receiver", true, 3, 190, kRowY, {{Flight::Kind::Pass, 1, 3, {130, kRowY}, {190, kRowY}}}},
        {"a missed pass lying at a team mate's feet is still his pass", true, 2, 190, kRowY,
         {{Flight::Kind::Pass, 1, 0, {130, kRowY}, {190, kRowY}}}},
        {"a shot into open ice", false, 0, 130, 100, {{Flight::Kind::Shot, 1, 0, {130, kRowY}, {130, 100}}}},
        {"a shot at an opponent's feet is a shot", false, 0, 460, kRowY, {{Flight::Kind::Shot, 1, 0, {130, kRowY}, {460, kRowY}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarePlay bare = carrying(3);
        auto flight = c.pass ? beginPass(bare.play, 1, c.receiver, 130, kRowY, c.tx, c.ty)
                             : beginShot(bare.play, 1, 1, 130, kRowY, c.tx, c.ty);
        fly(bare, flight, 1, c.receiver);
        // Some frames after it, so a lying puck lies still.
        for (int i = 0; i < 3; ++i) bare.play.frames.push_back(bare.play.frames.back());
        EXPECT_EQ(flightsOf(bare.play.frames), c.expected);
    }
}

TEST(Notation, APlayWithoutFlightsHasNone) {
    BarePlay bare = carrying(10);
    EXPECT_TRUE(flightsOf(bare.play.frames).empty()) << "carried all along";
    // Frames count from 1, so frame f is at index f - 1. From frame 6 on player 1 no longer has
    // the ball and no flight followed, so the end of a carry alone must not count as a pass or a
    // shot.
    for (int f = 6; f <= 10; ++f) bare.play.frames[f - 1].set(playerBase(1) + player_slot::ball, Slot::number(0));
    EXPECT_TRUE(flightsOf(bare.play.frames).empty()) << "a puck taken off the rink was not played";
}

TEST(Notation, ThePathIsWavyWhereHeCarriesAndSolidWhereHeSkates) {
    BarePlay bare;
    bare.play.frames.clear();
    // Player 1 skates 10 frames to the right, picks up ball 1 and carries it 20 frames on.
    for (int f = 1; f <= 31; ++f) {
        // 5 units a frame: frame 1 at 130, frame 11 at 180 where the carry starts, frame 31 at
        // 280.
        bare.player(1).x = 130 + 5 * (f - 1);
        if (f == 11) bare.give(1, 1);
        bare.play.frames.push_back(captureFrame(bare.play));
    }
    PlayerPath path = pathOf(bare.play.frames, 1);
    ASSERT_TRUE(path.dot);
    EXPECT_EQ(*path.dot, (NotePoint{130, kRowY}));
    // Segment i joins frames i + 2 and i + 3: frame 1 gives the dot, and frames 2 to 31 are 30
    // places with 29 segments between them.
    ASSERT_EQ(path.segments.size(), 29u);
    EXPECT_FALSE(path.segments[8].carry) << "frame 10 to 11: he gets the puck at its end";
    EXPECT_TRUE(path.segments[9].carry) << "frame 11 to 12";
    ASSERT_TRUE(path.mark);

    std::vector<Stroke> strokes = strokesOf(path);
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].kind, Stroke::Kind::Skate);
    EXPECT_EQ(strokes[0].points.front(), (NotePoint{135, kRowY}));
    // The skating stroke ends where the carry begins, at frame 11's place, so the two join without
    // a gap.
    EXPECT_EQ(strokes[0].points.back(), (NotePoint{180, kRowY}));
    EXPECT_TRUE(std::all_of(strokes[0].points.begin(), strokes[0].points.end(), [](NotePoint p) { return p.y == kRowY; }));
    const Stroke& carry = strokes[1];
    EXPECT_EQ(carry.kind, Stroke::Kind::Carry);
    EXPECT_EQ(carry.points.front(), (NotePoint{180, kRowY}));
    EXPECT_NEAR(carry.points.back().x, 280, 1e-9);
    EXPECT_NEAR(carry.points.back().y, kRowY, 1e-9) << "the wave ends on the path";
    double away = 0, side = 0;
    int crossings = 0;
    for (NotePoint p : carry.points) {
        double off = p.y - kRowY;
        away = std::max(away, std::abs(off));
        // Points on the line are skipped without touching side, so offsets of 4, 0 and -4 still
        // count as one crossing.
        if (std::abs(off) < 1e-9) continue;
        if (off * side < 0) ++crossings;
        side = off;
    }
    EXPECT_GT(away, 3) << "it leaves the straight line";
    EXPECT_LT(away, 5);
    EXPECT_GE(crossings, 10) << "100 units of 16-unit waves cross the line about 12 times";
    EXPECT_EQ(strokes[2].kind, Stroke::Kind::Mark);
    EXPECT_EQ(strokes[2].points[1], (NotePoint{280, kRowY})) << "the arrowhead's tip";
}

TEST(Notation, APassIsDashedWithAnArrowAndAShotDoubleWithABoldArrow) {
    Flight pass{Flight::Kind::Pass, 1, 3, {100, 200}, {300, 200}};
    std::vector<Stroke> dashes = strokesOf(pass);
    ASSERT_GE(dashes.size(), 10u);
    Stroke head = dashes.back();
    dashes.pop_back();
    // 16 units from the passer at 100; the arrowhead's tip likewise stops 16 short of the receiver
    // at 300.
    EXPECT_NEAR(dashes.front().points.front().x, 116, 1e-9) << "clear of the passer's token";
    EXPECT_EQ(head.points[1], (NotePoint{284, 200})) << "the tip clear of the receiver's token";
    // The arrowhead was popped off above, so only dashes are compared, each gap running from one
    // dash's end to the next one's start.
    for (size_t i = 1; i < dashes.size(); ++i) {
        EXPECT_EQ(dashes[i].points.size(), 2u);
        EXPECT_GT(dashes[i].points.front().x - dashes[i - 1].points.back().x, 5) << "a gap before dash " << i;
    }
    for (const Stroke& d : dashes) EXPECT_EQ(d.kind, Stroke::Kind::Pass);

    Flight shot{Flight::Kind::Shot, 14, 0, {100, 200}, {100, 400}};
    std::vector<Stroke> lines = strokesOf(shot);
    ASSERT_EQ(lines.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(lines[i].kind, Stroke::Kind::Shot);
        EXPECT_NEAR(std::abs(lines[i].points[0].x - 100), 3, 1e-9) << "either side of the puck's way";
        EXPECT_NEAR(distanceToLine(lines[i].points[1], {100, 200}, {100, 400}), 3, 1e-9);
    }
    // Offsets on opposite sides cancel, 97 + 103 = 200; two lines on the same side would give 194
    // or 206.
    EXPECT_NEAR(lines[0].points[0].x + lines[1].points[0].x, 200, 1e-9);
    EXPECT_EQ(lines[2].points[1], (NotePoint{100, 392})) << "the bold tip clear of the resting puck";
    EXPECT_GT(lines[2].width, lines[0].width);
}

TEST(Notation, EachTeamInADarkerShadeOfItsColour) {
    Ink red = inkOf(1), blue = inkOf(12);
    EXPECT_GT(red.r, red.b);
    EXPECT_GT(blue.b, blue.r);
    for (Ink ink : {red, blue}) EXPECT_LT(ink.r + ink.g + ink.b, 1.0) << "dark enough to read on the ice";
    // Players 1 and 11 share the red ink, 12 and 22 the blue, which pins both ends of each team's
    // numbers.
    EXPECT_EQ(inkOf(11).r, red.r);
    EXPECT_EQ(inkOf(22).b, blue.b);
}
