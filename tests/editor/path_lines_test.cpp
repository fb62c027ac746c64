/*
 * Checks how a recorded play turns into lines on the rink: a dot, segments or one joined line, and
 * an end mark of two arms. The first test feeds endMarkArms bare points. The others go through a
 * fixture that writes frames into the play, calls drawPathLines and reads back two results that
 * must agree: the flat list drawnLines and the scene groups its entries point to through shownBy.
 * Frames have to be in place before drawing, and drawing a single player adds to what is there, so
 * a test that draws again clears first.
 */
#include "editor/editor.h"
#include "editor/path_lines.h"

#include "model/notation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/model_fixture.h"

using editor::Point;
using Kind = editor::DrawnLine::Kind;

// Both arms are ten units long and start from the direction tip to ref: e1 is that direction
// turned from x towards y, e2 the same turned the other way. For "right" the way back is (-1, 0),
// so turning by 45 degrees gives e1 at (-h, -h) and e2 at (-h, +h) from the tip. Swapping the two
// arms fails the test even though the picture would look the same.
TEST(EndMarkArms, TenUnitArmsOpeningFromTheWayBack) {
    constexpr double h = 7.0710678118654755;  // 10 / sqrt(2)
    struct Case {
        const char* label;
        Point tip, ref;
        // Codes 0 and 1 turn the arms 45 degrees from the way back, an arrowhead; 2 and 3 turn
        // them 90 degrees, a bar across the path.
        int code;
        Point e1, e2;
    } cases[] = {
        {"right", {200, 100}, {100, 100}, 0, {200 - h, 100 - h}, {200 - h, 100 + h}},
        {"left", {100, 100}, {200, 100}, 0, {100 + h, 100 + h}, {100 + h, 100 - h}},
        {"down", {100, 200}, {100, 100}, 1, {100 + h, 200 - h}, {100 - h, 200 - h}},
        {"up", {100, 100}, {100, 200}, 0, {100 - h, 100 + h}, {100 + h, 100 + h}},
        {"down right", {200, 200}, {100, 100}, 0, {200, 190}, {190, 200}},
        {"on the spot, as for down", {100, 100}, {100, 100}, 0, {100 + h, 100 - h}, {100 - h, 100 - h}},
        {"block, right", {200, 100}, {100, 100}, 2, {200, 90}, {200, 110}},
        {"block, down", {100, 200}, {100, 100}, 2, {110, 200}, {90, 200}},
        {"block, up left", {100, 100}, {200, 200}, 3, {100 - h, 100 + h}, {100 + h, 100 - h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto arms = editor::endMarkArms(c.tip, c.ref, c.code);
        // The result is optional, so this has to stop the test before the arms are read.
        ASSERT_TRUE(arms);
        EXPECT_NEAR(arms->e1.x, c.e1.x, 1e-9);
        EXPECT_NEAR(arms->e1.y, c.e1.y, 1e-9);
        EXPECT_NEAR(arms->e2.x, c.e2.x, 1e-9);
        EXPECT_NEAR(arms->e2.y, c.e2.y, 1e-9);
        // The length is checked apart from the table, so a mistyped end point in a new row cannot
        // hide a wrong arm length.
        EXPECT_NEAR(std::hypot(arms->e1.x - c.tip.x, arms->e1.y - c.tip.y), 10, 1e-9);
        EXPECT_NEAR(std::hypot(arms->e2.x - c.tip.x, arms->e2.y - c.tip.y), 10, 1e-9);
    }
    // A zero coordinate gives no arms: here the tip's x is 0, in the next call it is the y of ref.
    EXPECT_FALSE(editor::endMarkArms({0, 100}, {50, 50}, 0));
    EXPECT_FALSE(editor::endMarkArms({100, 100}, {50, 0}, 2));
}

namespace {

// A drawn line reduced to its kind and end points, without the scene object that shows it, so
// whole lists can be compared. The equality is exact on doubles; arrow() gets its end points from
// endMarkArms itself, which keeps rounding out of the comparison.
struct Drawn {
    Kind kind;
    double x1, y1, x2, y2;
    bool operator==(const Drawn&) const = default;
};

// Lets a failed comparison print readable lines. The names are indexed by the value of Kind, so
// they must stay in the enumerators' order, and a new kind needs a name here.
std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    const char* names[] = {"dot", "segment", "arm", "stroke"};
    return os << names[int(d.kind)] << " (" << d.x1 << "," << d.y1 << ")-(" << d.x2 << "," << d.y2 << ")";
}

// Where the player stands in one frame. A row that gives just x and y means he is visible.
struct Step {
    double x, y;
    bool visible = true;
};

struct PathLinesTest : model_testing::ModelFixture {
    // The line layer must exist before anything is drawn, and startRecording must have run before
    // play(), which takes the first recorded frame as its pattern.
    void SetUp() override {
        build();
        ctx.editor.lineLayer = ctx.editor.scene->add<engine::Group>();
        editor::startRecording(ctx.editor);
    }
    // The play: frame 1 as Start captured it, player k at the given steps in frames 1..N.
    void play(int k, const std::vector<Step>& steps) {
        // Copied by value because the next line empties the list it comes from. On a second call
        // the pattern is the first frame of the previous play, so a player moved earlier now
        // stands at his first step throughout.
        model::Frame base = ctx.play.frames.front();
        ctx.play.frames.clear();
        for (const Step& s : steps) {
            model::Frame f = base;
            int at = model::playerBase(k);
            f.set(at + model::player_slot::x, model::Slot::number(s.x));
            f.set(at + model::player_slot::y, model::Slot::number(s.y));
            f.set(at + model::player_slot::visible, model::Slot::boolean(s.visible));
            ctx.play.frames.push_back(f);
        }
    }
    // Keeps the order of drawnLines, so the expected lists also fix the order of drawing: dot,
    // segments, then the two arms.
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> out;
        for (const auto& l : ctx.editor.drawnLines) out.push_back({l.kind, l.x1, l.y1, l.x2, l.y2});
        return out;
    }
    int count(Kind kind) const {
        return int(std::count_if(ctx.editor.drawnLines.begin(), ctx.editor.drawnLines.end(), [kind](const auto& l) { return l.kind == kind; }));
    }
    // The groups of paths on the rink.
    int pathGroups() const {
        const auto& kids = ctx.editor.scene->children();
        return int(std::count_if(kids.begin(), kids.end(), [](const auto& o) { return o->name == "path"; }));
    }
};

// Arms of the mark at `tip` pointing away from `ref`, for block code 0.
std::vector<Drawn> arrow(Point tip, Point ref) {
    // The arms are read without a check, so tip and ref must be points that have a mark; a zero
    // coordinate can mean there is none.
    auto arms = editor::endMarkArms(tip, ref, 0);
    return {{Kind::Arm, tip.x, tip.y, arms->e1.x, arms->e1.y}, {Kind::Arm, tip.x, tip.y, arms->e2.x, arms->e2.y}};
}

std::vector<Drawn> operator+(std::vector<Drawn> a, const std::vector<Drawn>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A dot is listed as a line whose two ends coincide.
Drawn dot(double x, double y) { return {Kind::Dot, x, y, x, y}; }
Drawn seg(double x1, double y1, double x2, double y2) { return {Kind::Segment, x1, y1, x2, y2}; }

}  // namespace

// The dot stands at the first usable place and the segments start one place later, so nothing
// joins the dot to the line: 100, 105, 110 gives a dot at 100 and one segment from 105 to 110. The
// end mark needs a fourth frame. The second point passed to arrow() is the place three frames
// before the last recorded frame, not before the tip: in the row ending at (0, 0) the tip is frame
// 4, and counting back from frame 5 gives frame 2, at 110.
TEST_F(PathLinesTest, OnePlayersPath) {
    struct Case {
        const char* label;
        std::vector<Step> steps;
        std::vector<Drawn> expected;
    } cases[] = {
        {"two frames draw nothing", {{100, 100}, {110, 100}}, {}},
        {"three frames: a dot and one segment, no mark",
         {{100, 100}, {105, 100}, {110, 100}},
         {dot(100, 100), seg(105, 100, 110, 100)}},
        {"standing still: only the dot", std::vector<Step>(6, Step{100, 100}), {dot(100, 100)}},
        {"an arrow pointing away from three frames back",
         {{100, 100}, {105, 100}, {110, 100}, {115, 100}, {120, 100}},
         std::vector<Drawn>{dot(100, 100), seg(105, 100, 110, 100), seg(110, 100, 115, 100), seg(115, 100, 120, 100)} +
             arrow({120, 100}, {105, 100})},
        {"stood still at the end: away from where he came from",
         {{100, 100}, {110, 100}, {120, 100}, {130, 100}, {130, 100}, {130, 100}},
         std::vector<Drawn>{dot(100, 100), seg(110, 100, 120, 100), seg(120, 100, 130, 100)} +
             arrow({130, 100}, {120, 100})},
        {"last place within 10 of the left edge: no segment to it",
         {{100, 100}, {60, 100}, {30, 100}, {8, 100}},
         std::vector<Drawn>{dot(100, 100), seg(60, 100, 30, 100)} + arrow({8, 100}, {100, 100})},
        {"off the rink at the end: the mark where he last was",
         {{100, 100}, {110, 100}, {120, 100}, {130, 100}, {0, 0}},
         std::vector<Drawn>{dot(100, 100), seg(110, 100, 120, 100), seg(120, 100, 130, 100)} +
             arrow({130, 100}, {110, 100})},
        {"frames where he is not on the rink are skipped",
         {{0, 0, false}, {0, 0, false}, {100, 100}, {105, 100}, {110, 100}, {115, 100}},
         std::vector<Drawn>{dot(100, 100), seg(105, 100, 110, 100), seg(110, 100, 115, 100)} +
             arrow({115, 100}, {100, 100})},
        {"the dot waits for two places on the rink",
         {{5, 100}, {100, 100}, {105, 100}, {110, 100}},
         std::vector<Drawn>{dot(100, 100), seg(105, 100, 110, 100)} + arrow({110, 100}, {5, 100})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Drawing one player does not remove earlier lines, so without this each case would also
        // see those of the case before.
        editor::clearPathLines(ctx.editor);
        play(1, c.steps);
        editor::drawPathLines(ctx.editor, 1);
        EXPECT_EQ(drawn(), c.expected);
    }
}

TEST_F(PathLinesTest, BlockersEndInABarAcrossThePath) {
    play(1, {{100, 100}, {110, 100}, {120, 100}, {130, 100}, {140, 100}});
    // The code is put on the first frame alone and after play(), which rebuilds the frames. That
    // one frame is enough to turn the mark at the end of the path into a bar.
    ctx.play.frames.front().set(model::playerBase(1) + model::player_slot::code, model::Slot::number(2));
    editor::drawPathLines(ctx.editor, 1);
    auto d = drawn();
    // Guards the two reads from the end of the list below.
    ASSERT_EQ(count(Kind::Arm), 2);
    EXPECT_EQ(d[d.size() - 2], (Drawn{Kind::Arm, 140, 100, 140, 90}));
    EXPECT_EQ(d[d.size() - 1], (Drawn{Kind::Arm, 140, 100, 140, 110}));
}

TEST_F(PathLinesTest, ARunIsOneLineInTheTeamsInkButListedSegmentBySegment) {
    std::vector<Step> zigzag;
    // The y changes at each step, so no point lies on the straight line between its neighbours and
    // the point count below is exact: frames 2 to 40 are 39 points and 38 segments.
    for (int f = 0; f < 40; ++f) zigzag.push_back({100.0 + 5 * f, f % 2 ? 205.0 : 200.0});
    // One player from each team, since the ink depends on the player number.
    for (int k : {1, 12}) {
        SCOPED_TRACE(k);
        editor::clearPathLines(ctx.editor);
        play(k, zigzag);
        editor::drawPathLines(ctx.editor, k);
        ASSERT_EQ(count(Kind::Segment), 38) << "from frame 2 to frame 40";
        const engine::Group& path = static_cast<const engine::Group&>(*ctx.editor.drawnLines.front().shownBy);
        // The dot, then one line through frames 2 to 40.
        ASSERT_EQ(path.children().size(), 2u);
        const auto& line = static_cast<const engine::Line&>(*path.children()[1]);
        EXPECT_EQ(line.points().size(), 39u);
        // The line sits at its first point, frame 2: f = 1 gives x = 100 + 5 and the odd row's y
        // of 205.
        EXPECT_EQ(line.x, 105);
        EXPECT_EQ(line.y, 205);
        EXPECT_EQ(line.strokeWidth, 4);
        model::Ink ink = model::inkOf(k);
        EXPECT_FLOAT_EQ(line.color.r, float(ink.r));
        EXPECT_FLOAT_EQ(line.color.b, float(ink.b));
        EXPECT_FLOAT_EQ(line.color.a, 1.0f);
        const auto& dot = static_cast<const engine::Circle&>(*path.children()[0]);
        EXPECT_FLOAT_EQ(dot.fill.r, float(ink.r));
    }
}

TEST_F(PathLinesTest, ACarryIsWavyAndAPassDashedInThePassersGroup) {
    // Player 1 carries ball 1 from (130, 300) to (230, 300), then passes it to player 2 at
    // (300, 200), who catches it.
    model::Frame base = ctx.play.frames.front();
    ctx.play.frames.clear();
    // Builds one frame with player 1 at x1 and ball 1 in the carrier's hands; carrier 0 means
    // nobody has it. The ball itself is off the rink here, and the flight frames below turn it on
    // again.
    auto frame = [&](double x1, int carrier) {
        model::Frame f = base;
        f.set(model::playerBase(1) + model::player_slot::x, model::Slot::number(x1));
        f.set(model::playerBase(1) + model::player_slot::y, model::Slot::number(300));
        f.set(model::playerBase(2) + model::player_slot::x, model::Slot::number(300));
        f.set(model::playerBase(2) + model::player_slot::y, model::Slot::number(200));
        for (int k : {1, 2}) f.set(model::playerBase(k) + model::player_slot::ball, model::Slot::number(k == carrier ? 1 : 0));
        f.set(model::ballBase(1) + model::ball_slot::onRink, model::Slot::boolean(false));
        return f;
    };
    for (int i = 0; i <= 20; ++i) ctx.play.frames.push_back(frame(130 + 5 * i, 1));
    // Nine frames of flight, the last with the ball at (293, 210), just short of player 2 at (300,
    // 200).
    for (int i = 1; i < 10; ++i) {
        model::Frame f = frame(230, 0);
        f.set(model::ballBase(1) + model::ball_slot::x, model::Slot::number(230 + 7 * i));
        f.set(model::ballBase(1) + model::ball_slot::y, model::Slot::number(300 - 10 * i));
        f.set(model::ballBase(1) + model::ball_slot::onRink, model::Slot::boolean(true));
        ctx.play.frames.push_back(f);
    }
    ctx.play.frames.push_back(frame(230, 2));
    editor::drawPathLines(ctx.editor, 0);
    const engine::Group& path = static_cast<const engine::Group&>(*ctx.editor.drawnLines.front().shownBy);
    // Besides the dashes the group holds the dot, the carry and the arrowhead. With three children
    // or fewer the unsigned subtraction below would give zero or wrap around.
    ASSERT_GT(path.children().size(), 3u);
    const auto& carry = static_cast<const engine::Line&>(*path.children()[1]);
    double away = 0;
    // Points are relative to the line's own position, so carry.y is added back before measuring
    // the distance from y = 300. A straight carry would give 0.
    for (const auto& p : carry.points()) away = std::max(away, std::abs(carry.y + p.y - 300));
    EXPECT_GT(away, 3) << "the carry leaves the straight line";
    // Then the pass: dashes along the way to player 2, and an arrowhead.
    size_t dashes = path.children().size() - 3;
    EXPECT_GE(dashes, 5u);
    for (size_t i = 2; i + 1 < path.children().size(); ++i)
        EXPECT_EQ(static_cast<const engine::Line&>(*path.children()[i]).points().size(), 2u) << "dash " << i;
    EXPECT_EQ(static_cast<const engine::Line&>(*path.children().back()).points().size(), 3u) << "the arrowhead";
    EXPECT_EQ(count(Kind::Dot), 12) << "linecache lists every path as before";
}

TEST_F(PathLinesTest, EveryPlayerRedrawnEachAboveTheOnesBefore) {
    model::Frame base = ctx.play.frames.front();
    // Nine more frames make ten, with players 1, 2 and 12 moving 5 to the right in each and the
    // rest standing still.
    for (int f = 1; f < 10; ++f) {
        model::Frame next = base;
        for (int k : {1, 2, 12}) {
            int at = model::playerBase(k) + model::player_slot::x;
            next.set(at, model::Slot::number(base.get(at).num() + 5 * f));
        }
        ctx.play.frames.push_back(next);
    }
    editor::drawIntoLinegroup(ctx.editor, Kind::Stroke, {300, 300}, {310, 300});
    editor::drawPathLines(ctx.editor, 0);
    EXPECT_EQ(count(Kind::Stroke), 0) << "a full redraw removes the sketch";
    EXPECT_EQ(count(Kind::Dot), 12) << "every player on the rink";
    EXPECT_EQ(count(Kind::Arm), 6) << "the three who moved";
    EXPECT_EQ(pathGroups(), 12);
    // Each player lies above his own path and below the paths drawn after his.
    const auto& kids = ctx.editor.scene->children();
    // Position among the scene's children, where a higher index is drawn later and so lies on top.
    auto at = [&](const engine::DisplayObject* o) {
        return std::find_if(kids.begin(), kids.end(), [o](const auto& c) { return c.get() == o; }) - kids.begin();
    };
    // One dot is listed per path, so the dots' shownBy yields one group per player in drawing
    // order; groups[0] is player 1's.
    std::vector<const engine::DisplayObject*> groups;
    for (const auto& l : ctx.editor.drawnLines)
        if (l.kind == Kind::Dot) groups.push_back(l.shownBy.get());
    EXPECT_LT(at(groups[0]), at(&player(1)));
    EXPECT_LT(at(&player(1)), at(groups[1]));
    EXPECT_LT(at(groups[1]), at(&player(2)));

    // Redrawing one player adds a second dot and two more arms, from 12 to 13 and from 6 to 8,
    // whereas player 0 stands for everyone and starts afresh.
    editor::drawPathLines(ctx.editor, 1);
    EXPECT_EQ(count(Kind::Dot), 13) << "one path drawn again is drawn twice";
    EXPECT_EQ(count(Kind::Arm), 8);

    editor::clearPathLines(ctx.editor);
    EXPECT_TRUE(ctx.editor.drawnLines.empty());
    EXPECT_TRUE(ctx.editor.lineLayer->children().empty());
    EXPECT_EQ(pathGroups(), 0);
}

// The sketched stroke is there to show that the full redraw, which would otherwise remove it,
// leaves the list alone while the setting is off.
TEST_F(PathLinesTest, WithoutShowLinesNothingIsDrawnOrRemoved) {
    play(1, {{100, 100}, {110, 100}, {120, 100}, {130, 100}});
    editor::drawIntoLinegroup(ctx.editor, Kind::Stroke, {300, 300}, {310, 300});
    ctx.settings.showLines = false;
    editor::drawPathLines(ctx.editor, 1);
    editor::drawPathLines(ctx.editor, 0);
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{Kind::Stroke, 300, 300, 310, 300}}));
}
