/*
 * Measures text with TtfMetrics and checks that the renderer draws the same text within those
 * bounds, using a real font from the build's assets. Glyph shapes depend on the font, so most
 * expectations are ranges or comparisons between two measurements and not exact pixels.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace render_testing;

namespace {

const char* kFont = "fonts/DejaVuSans.ttf";
const std::string kAssets = KORVALO_BUILD_DIR "/assets";

// The inked columns' extent along the canvas, or {-1, -1}.
std::pair<int, int> inkedColumns(const Canvas& c) {
    // The value -1 marks a canvas without ink, so callers check first before using the extent. The
    // first hit fixes the left end, and each later one moves the right end.
    int first = -1, last = -1;
    for (int x = 0; x < c.width(); ++x)
        if (c.inkedInColumn(x, 0, c.height() - 1) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

}  // namespace

TEST(TtfMetrics, MeasuresLinesInContentUnits) {
    platform::TtfMetrics m(kAssets);
    auto one = m.measure(kFont, 20, "Hello");
    auto two = m.measure(kFont, 20, "HelloHello");
    EXPECT_GT(one.width, 30);
    EXPECT_LT(one.width, 80);
    EXPECT_NEAR(two.width, 2 * one.width, 2);
    EXPECT_NEAR(one.height, 24, 3);
    // The factor is 1.8 and not 2 because glyph widths need not grow in exact proportion to the
    // font size.
    EXPECT_GT(m.measure(kFont, 40, "Hello").width, 1.8 * one.width);
    EXPECT_EQ(m.measure(kFont, 20, "").width, 0);
    // An empty line has no width but keeps its height, so a layout does not collapse around it.
    EXPECT_GT(m.measure(kFont, 20, "").height, 0);
    EXPECT_GT(m.measure(kFont, 20, "Zoë ✓").width, m.measure(kFont, 20, "Zo").width);  // UTF-8
    // A font that cannot be opened measures as zero width.
    EXPECT_EQ(m.measure("fonts/none.ttf", 20, "Hello").width, 0);
}

TEST(TtfMetrics, AtAScaleMeasuresWhatIsDrawnAtThatScale) {
    platform::TtfMetrics unscaled(kAssets), doubled(kAssets, 2);
    // Size 10 at scale 2 is measured like size 20 and divided by 2, so the two results agree
    // exactly.
    EXPECT_DOUBLE_EQ(doubled.measure(kFont, 10, "Players").width, unscaled.measure(kFont, 20, "Players").width / 2);
}

TEST(RenderText, TextIsDrawnCentredWithinItsMeasuredWidth) {
    struct Case {
        double scale;
        const char* text;
    } cases[] = {{1, "Save Play"}, {1, "Formations ✓"}, {1.5, "Save Play"}, {0.75, "Zoë"}};
    for (auto k : cases) {
        // The metrics and the canvas must share one scale, or the measured width would not match
        // the drawn glyphs.
        platform::TtfMetrics m(kAssets, k.scale);
        auto size = m.measure(kFont, 18, k.text);
        Canvas c(int(200 * k.scale), int(60 * k.scale), area(200, 60, k.scale), kAssets);
        auto* t = c.root.add<engine::Text>(k.text, kFont, 18);
        t->x = 100;
        t->y = 30;
        t->width = size.width;
        t->height = size.height;
        t->color = {1, 1, 0, 1};
        c.draw();
        auto [first, last] = inkedColumns(c);
        ASSERT_GE(first, 0) << k.text;
        // Turns the measured box from content units into pixels: at scale 1.5 its centre is at
        // 150.
        double left = (100 - size.width / 2) * k.scale, right = (100 + size.width / 2) * k.scale;
        EXPECT_GE(first, left - 1) << k.text << " at " << k.scale;
        EXPECT_LE(last, right + 1) << k.text << " at " << k.scale;
        EXPECT_GT(last - first, 0.8 * (right - left)) << k.text << " at " << k.scale;
        // The blank margins of the first and last glyph differ, so the ink may sit slightly off
        // centre.
        EXPECT_NEAR((first + last) / 2.0, 100 * k.scale, 3) << k.text << " at " << k.scale;
    }
}

TEST(RenderText, TextTakesItsColourAndAlpha) {
    Canvas c(200, 60, area(200, 60), kAssets);
    auto* t = c.root.add<engine::Text>("IIIIIIII", kFont, 40);
    t->x = 100;
    t->y = 30;
    t->color = {1, 0, 0, 1};
    c.draw();
    // Which columns the strokes hit depends on the font, so the whole row is searched for a fully
    // covered pixel.
    Rgba brightest{0, 0, 0, 0};
    for (int x = 0; x < 200; ++x)
        if (c.at(x, 30).r > brightest.r) brightest = c.at(x, 30);
    EXPECT_GT(brightest.r, 240);
    EXPECT_LT(brightest.g, 10);
    t->alpha = 0.5;
    c.draw();
    int maxRed = 0;
    for (int x = 0; x < 200; ++x) maxRed = std::max(maxRed, c.at(x, 30).r);
    // Half of 255. A frame drawn over the first one without clearing would still read 255.
    EXPECT_NEAR(maxRed, 128, 6);
}
