/*
 * Checks the geometry and blending of drawn shapes by painting a few of them on a black Canvas and
 * reading pixels back. Most expectations follow from the shape's centre and size: a box 20 wide at
 * x 50 covers pixels 40 to 59. Colours are compared with a tolerance, and extents by counting
 * inked pixels along a row or column. The last tests change the content area instead of the shape,
 * to cover scale, bars at the sides and a real device size.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace render_testing;

namespace {

engine::Color red{1, 0, 0, 1}, white{1, 1, 1, 1}, blue{0, 0, 1, 1};

// (x, y) is the centre of the rectangle, not its corner, in the coordinates of the group it is
// added to.
engine::Rect* addRect(engine::Group& g, double x, double y, double w, double h, engine::Color c) {
    auto* r = g.add<engine::Rect>(w, h);
    r->x = x;
    r->y = y;
    r->fill = c;
    return r;
}

engine::Line* addLine(engine::Group& g, double x1, double y1, double x2, double y2, double width) {
    auto* l = g.add<engine::Line>(x1, y1, x2, y2);
    l->strokeWidth = width;
    l->color = white;
    return l;
}

}  // namespace

TEST(RenderShapes, RectCoversExactlyItsBox) {
    Canvas c(100, 80, area(100, 80));
    addRect(c.root, 50, 40, 20, 10, red);
    c.draw();
    EXPECT_TRUE(near(c.at(50, 40), 255, 0, 0));
    EXPECT_EQ(c.inkedInRow(40, 0, 99), 20);
    EXPECT_EQ(c.inkedInColumn(50, 0, 79), 10);
    EXPECT_TRUE(near(c.at(39, 40), 0, 0, 0));
    EXPECT_TRUE(near(c.at(40, 40), 255, 0, 0));
}

TEST(RenderShapes, GroupsOffsetAndFadeTheirChildren) {
    Canvas c(100, 80, area(100, 80));
    auto* g = c.root.add<engine::Group>();
    g->x = 10;
    g->y = 10;
    g->alpha = 0.5;
    addRect(*g, 20, 20, 10, 10, white)->alpha = 0.5;
    c.draw();
    // The child lands at 10 + 20 = 30 on both axes, and the alphas multiply: 0.5 * 0.5 * 255 is
    // about 64. Pixel (20, 20) would be covered if the group's offset were ignored.
    EXPECT_TRUE(near(c.at(30, 30), 64, 64, 64, 4));
    EXPECT_TRUE(near(c.at(20, 20), 0, 0, 0));
}

TEST(RenderShapes, InvisibleObjectsAndChildrenOfInvisibleGroupsAreNotDrawn) {
    Canvas c(100, 80, area(100, 80));
    // Three ways to be unseen: hidden itself, inside a hidden group, and visible with alpha 0.
    addRect(c.root, 20, 20, 10, 10, white)->visible = false;
    auto* g = c.root.add<engine::Group>();
    g->visible = false;
    addRect(*g, 60, 20, 10, 10, white);
    addRect(c.root, 20, 60, 10, 10, white)->alpha = 0;
    c.draw();
    EXPECT_FALSE(c.inked(20, 20));
    EXPECT_FALSE(c.inked(60, 20));
    EXPECT_FALSE(c.inked(20, 60));
}

TEST(RenderShapes, LaterChildrenDrawOnTopUntilReordered) {
    Canvas c(100, 80, area(100, 80));
    auto* bottom = addRect(c.root, 50, 40, 20, 20, red);
    addRect(c.root, 50, 40, 20, 20, blue);
    c.draw();
    EXPECT_TRUE(near(c.at(50, 40), 0, 0, 255));
    // The second draw goes through the same renderer, so the new order has to replace whatever it
    // kept from the first.
    bottom->toFront();
    c.draw();
    EXPECT_TRUE(near(c.at(50, 40), 255, 0, 0));
}

TEST(RenderShapes, TranslucentAndOpaqueShapesKeepTheirOrder) {
    Canvas c(100, 80, area(100, 80));
    // Each shape is smaller than the one below, so every layer shows at some x: red alone at 25,
    // half white over red at 35, which gives (255, 128, 128), and blue at 50. Drawing the opaque
    // shapes in a separate pass before the translucent one would put blue under white.
    addRect(c.root, 50, 40, 60, 60, red);
    addRect(c.root, 50, 40, 40, 40, {1, 1, 1, 0.5});
    addRect(c.root, 50, 40, 10, 10, blue);
    c.draw();
    EXPECT_TRUE(near(c.at(25, 40), 255, 0, 0));
    EXPECT_TRUE(near(c.at(35, 40), 255, 128, 128, 3));
    EXPECT_TRUE(near(c.at(50, 40), 0, 0, 255));
}

TEST(RenderShapes, LineCoversItsStrokeWidth) {
    struct Case {
        double width;
        double scale;
        int rows;
    } cases[] = {{1, 1, 1}, {2, 1, 2}, {5, 1, 5}, {12, 1, 12}, {5, 2, 10}};
    for (auto k : cases) {
        Canvas c(int(100 * k.scale), int(80 * k.scale), area(100, 80, k.scale));
        addLine(c.root, 10, 40, 90, 40, k.width);
        c.draw();
        int x = int(50 * k.scale);
        int rows = c.inkedInColumn(x, 0, c.height() - 1);
        // The stroke may touch one more row than its width, as when its edges fall inside pixels,
        // but never fewer: 5 units at scale 2 must give 10 or 11 rows.
        EXPECT_GE(rows, k.rows) << "width " << k.width << " scale " << k.scale;
        EXPECT_LE(rows, k.rows + 1) << "width " << k.width << " scale " << k.scale;
        // Flat ends: along the stroke, nothing is drawn beyond the end points.
        int y = int(40 * k.scale);
        while (y > 0 && c.inked(x, y - 1)) --y;
        // Measured on the topmost inked row, where an end that is not square would come out
        // shorter or longer than the 80 units between the points.
        EXPECT_EQ(c.inkedInRow(y, 0, c.width() - 1), int(80 * k.scale)) << "width " << k.width << " scale " << k.scale;
    }
}

TEST(RenderShapes, DiagonalLineKeepsItsWidthAcrossTheStroke) {
    Canvas c(100, 100, area(100, 100));
    addLine(c.root, 10, 10, 90, 90, 6);
    c.draw();
    // Across a 45 degree stroke of width 6 a row crosses about 6 * sqrt(2) pixels.
    int n = c.inkedInRow(50, 0, 99);
    // 6 * sqrt(2) is about 8.5, so a row holds 8 or 9 whole pixels, with one more allowed for the
    // edges.
    EXPECT_GE(n, 8);
    EXPECT_LE(n, 10);
}

TEST(RenderShapes, LineRotatesAboutItsFirstPoint) {
    Canvas c(100, 80, area(100, 80));
    auto* l = addLine(c.root, 50, 20, 90, 20, 3);
    // The line is 40 long, so turned about (50, 20) it ends at (50, 60): y 58 is inked and 65 is
    // not. Pixel (70, 20) was its middle before the turn.
    l->rotation = 90;  // clockwise on screen: now points down
    c.draw();
    EXPECT_TRUE(c.inked(50, 40));
    EXPECT_TRUE(c.inked(50, 58));
    EXPECT_FALSE(c.inked(70, 20));
    EXPECT_FALSE(c.inked(50, 65));
}

TEST(RenderShapes, PolylineCornersAreJoinedOnTheOuterSide) {
    // Right to (50, 50), then a right-angle turn up or down: the outer corner lies away from
    // the turn, where two bare quads would leave a square notch.
    struct Case {
        double endY;
        int outerY, beyondY;
    } cases[] = {{20, 52, 56}, {80, 47, 43}};
    // With the turn up to y 20, the strokes end at x 50 and y 50 on the outer side, so the notch
    // would be x 50 to 55, y 50 to 55. Pixel (52, 52) lies in it and (56, 56) beyond it. The turn
    // down mirrors this about y 50.
    for (auto k : cases) {
        Canvas c(100, 100, area(100, 100));
        auto* l = addLine(c.root, 20, 50, 50, 50, 10);
        l->append(50, k.endY);
        c.draw();
        EXPECT_TRUE(c.inked(52, k.outerY)) << "turning to y " << k.endY;
        EXPECT_FALSE(c.inked(56, k.beyondY)) << "turning to y " << k.endY;
    }
}

TEST(RenderShapes, CircleFillsItsDiscAndStrokesItsEdge) {
    Canvas c(100, 100, area(100, 100));
    auto* circle = c.root.add<engine::Circle>(20);
    circle->x = 50;
    circle->y = 50;
    circle->fill = red;
    circle->stroke = blue;
    circle->strokeWidth = 4;
    c.draw();
    EXPECT_TRUE(near(c.at(50, 50), 255, 0, 0));
    // The stroke is centred on the radius and spans 18 to 22 from the centre. Pixel 64 is about 14
    // out and still red, 70 is about 20 out and blue, and the full width is 2 * 22 = 44. Pixel
    // (66, 66) is about 23 out along the diagonal.
    EXPECT_TRUE(near(c.at(64, 50), 255, 0, 0));
    EXPECT_TRUE(near(c.at(70, 50), 0, 0, 255));  // on the edge
    EXPECT_TRUE(near(c.at(50, 29), 0, 0, 255));
    EXPECT_FALSE(c.inked(73, 50));
    EXPECT_FALSE(c.inked(66, 66));  // outside, on the diagonal
    EXPECT_EQ(c.inkedInRow(50, 0, 99), 44);
}

TEST(RenderShapes, RoundedCornersLeaveTheBoxCornersEmpty) {
    Canvas c(100, 80, area(100, 80));
    auto* r = addRect(c.root, 50, 40, 60, 40, white);
    r->cornerRadius = 10;
    c.draw();
    // The corner arc is centred at (30, 30) with radius 10. Pixel (21, 21) is about 12 away and
    // stays empty, while (24, 24) is about 8 away and is filled.
    EXPECT_FALSE(c.inked(21, 21));
    EXPECT_TRUE(c.inked(50, 21));
    EXPECT_TRUE(c.inked(21, 40));
    EXPECT_TRUE(c.inked(24, 24));
}

TEST(RenderShapes, RectStrokeStraddlesTheEdge) {
    Canvas c(100, 80, area(100, 80));
    auto* r = addRect(c.root, 50, 40, 40, 20, red);
    r->stroke = blue;
    r->strokeWidth = 4;
    c.draw();
    EXPECT_TRUE(near(c.at(50, 40), 255, 0, 0));
    // Half of the 4 unit stroke lies on each side of the edge at x 30, so 28 to 31 are blue and 32
    // is red again. The row grows from 40 to 44.
    EXPECT_TRUE(near(c.at(29, 40), 0, 0, 255));
    EXPECT_TRUE(near(c.at(32, 40), 255, 0, 0));
    EXPECT_EQ(c.inkedInRow(40, 0, 99), 44);
}

TEST(RenderShapes, VerticalGradientRunsFromFillToFillBottom) {
    Canvas c(100, 80, area(100, 80));
    auto* r = addRect(c.root, 50, 40, 40, 60, red);
    r->gradient = true;
    r->fillBottom = blue;
    c.draw();
    // The box covers y 10 to 69. The end samples lie one row inside it, where the blend is already
    // about 2.5 percent along, so their limits leave some slack.
    Rgba top = c.at(50, 11), mid = c.at(50, 40), bottom = c.at(50, 68);
    EXPECT_GT(top.r, 230);
    EXPECT_LT(top.b, 25);
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r, 25);
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_NEAR(mid.b, 128, 12);
}

TEST(RenderShapes, RotatedRectTurnsAboutItsCentre) {
    Canvas c(100, 100, area(100, 100));
    addRect(c.root, 50, 50, 60, 6, white)->rotation = 90;
    c.draw();
    EXPECT_TRUE(c.inked(50, 25));
    EXPECT_FALSE(c.inked(25, 50));
    // Upright, the bar is 6 wide and 60 high. Pixel (25, 50), inside the flat bar, must be empty.
    EXPECT_EQ(c.inkedInRow(50, 0, 99), 6);
}

TEST(RenderShapes, ContentIsScaledAndLetterboxedIntoTheScreen) {
    // 100 x 80 content units at 2 pixels a unit, centred in 240 x 180 pixels: bars of 20 and
    // 10 pixels, so the screen's top left corner is at (-10, -5) in content units.
    Canvas c(240, 180, area(100, 80, 2, -10, -5));
    addRect(c.root, 50, 40, 100, 80, white);
    addRect(c.root, 5, 5, 10, 10, red);  // the content area's top left corner
    c.draw();
    // The red square of 10 units becomes pixels 20 to 39 across and 10 to 29 down. The samples
    // take its first and last corners, then white just past it; the bars at x 19 and y 9 stay
    // black.
    EXPECT_TRUE(near(c.at(21, 11), 255, 0, 0));
    EXPECT_TRUE(near(c.at(39, 29), 255, 0, 0));
    EXPECT_TRUE(near(c.at(41, 31), 255, 255, 255));
    EXPECT_EQ(c.inkedInRow(90, 0, 239), 200);
    EXPECT_EQ(c.inkedInColumn(120, 0, 179), 160);
    EXPECT_FALSE(c.inked(19, 90));
    EXPECT_FALSE(c.inked(120, 9));
}

TEST(RenderShapes, DeviceContentAreaFillsTheWholeScreen) {
    // The arguments are the upright size, while the canvas is turned. The rectangle is sized in
    // content units, and each count may be off by one because the scale need not be a whole
    // number.
    engine::ContentArea a = engine::contentAreaFor(600, 1000);  // landscape 1000 x 600 pixels
    Canvas c(1000, 600, a);
    addRect(c.root, a.screenWidth / 2.0, a.screenHeight / 2.0, a.screenWidth, a.screenHeight, white);
    c.draw();
    EXPECT_NEAR(c.inkedInRow(300, 0, 999), 1000, 1);
    EXPECT_NEAR(c.inkedInColumn(500, 0, 599), 600, 1);
}
