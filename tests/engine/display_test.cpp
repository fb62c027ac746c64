/*
 * Builds display objects by hand and queries them directly, with no stage or clock. The cases
 * cover child order and ownership in groups, sprite frame lookup, the hit areas of strokes and
 * circles, and inherited visibility. Each test makes its own objects, so no state passes between
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display.h"

using namespace engine;

static std::vector<std::string> names(const Group& g) {
    std::vector<std::string> out;
    for (const auto& c : g.children()) out.push_back(c->name);
    return out;
}

TEST(DrawingOrder, InsertionOrderThenToFrontAndToBack) {
    Group g;
    for (const char* n : {"a", "b", "c"}) g.add<Rect>(1, 1)->name = n;
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "b", "c"}));
    // The child list runs from back to front, so toFront moves "a" to the end, where index 2 below
    // finds it again.
    g.children()[0]->toFront();
    EXPECT_EQ(names(g), (std::vector<std::string>{"b", "c", "a"}));
    g.children()[2]->toBack();
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(DrawingOrder, InsertingIntoAnotherGroupMovesTheObject) {
    Group a, b;
    Rect* r = a.add<Rect>(1, 1);
    b.insert(r->shared_from_this());
    EXPECT_TRUE(a.children().empty());
    ASSERT_EQ(b.children().size(), 1u);
    EXPECT_EQ(r->parent(), &b);
}

TEST(Sprites, SequencesMapToSheetFrames) {
    auto sheet = std::make_shared<ImageSheet>(ImageSheet{"tiles.png", 36, 36, 80, 720, 144});
    // A sequence is a first sheet frame and a count: frame 21 of "all" is 1 + 21 - 1 = 21.
    Sprite s(sheet, {{"all", {1, 80}}, {"ball", {80, 1}}, {"pylon", {79, 1}}});
    s.setSequence("all");
    s.setFrame(21);
    EXPECT_EQ(s.sheetFrame(), 21);
    s.setSequence("ball");
    EXPECT_EQ(s.sheetFrame(), 80);
    s.setFrame(5);  // clamped to the one-frame sequence
    EXPECT_EQ(s.sheetFrame(), 80);
    EXPECT_EQ(s.width, 36);
    EXPECT_EQ(sheet->columns(), 20);
}

TEST(Shapes, LineIsHitAlongItsStrokeOnly) {
    Line l(0, 0, 100, 0);
    l.strokeWidth = 6;
    struct Case {
        // Half the stroke of 6 is 3, so a point 3 off the line hits and one 4 off misses.
        double x, y;
        bool hit;
    } cases[] = {{50, 0, true}, {50, 3, true}, {50, 4, false}, {-4, 0, false}, {100, 2, true}};
    for (auto c : cases) EXPECT_EQ(l.contains(c.x, c.y), c.hit) << c.x << "," << c.y;
    l.append(100, 100);
    EXPECT_TRUE(l.contains(100, 50));
}

TEST(Shapes, CircleIsHitInsideItsRadius) {
    Circle c(10);
    c.x = c.y = 20;
    EXPECT_TRUE(c.contains(27, 27));
    // Offsets of 7 and 7 give 98, under 10 squared; 8 and 8 give 128, though a bounding box would
    // still take them.
    EXPECT_FALSE(c.contains(28, 28));
}

TEST(Visibility, IsShownNeedsEveryAncestorVisible) {
    Group outer;
    Group* inner = outer.add<Group>();
    Rect* r = inner->add<Rect>(1, 1);
    EXPECT_TRUE(r->isShown());
    inner->visible = false;
    EXPECT_FALSE(r->isShown());
}
