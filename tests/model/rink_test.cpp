// The rink on content areas of each shape, and places carried between them.
#include <gtest/gtest.h>

#include "model/rink.h"

using namespace model;

// The width always fills the area, while the height follows different rules by shape: 493 at width
// 1024 whatever the area's height, and 493 * (2 - 1024.0 / 1387), about 622, at width 1387. That
// still fits in 640 and leaves bands of about 9 above and below.
TEST(Rink, ThePictureSpansTheWidthAtTheRinkRuleHeightCentred) {
    struct Case {
        ContentSize area;
        double height;
    } cases[] = {
        {{1024, 768}, 493},
        {{1024, 640}, 493},
        {{1024, 1366}, 493},
        {{960, 683}, 683.0 * 960 / 1024},
        {{1138, 640}, 493 * (2 - 1024.0 / 1138)},
        {{1387, 640}, 493 * (2 - 1024.0 / 1387)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width << " x " << c.area.height);
        RinkRect r = rinkOn(c.area);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.width, c.area.width);
        EXPECT_DOUBLE_EQ(r.height, c.height);
        EXPECT_DOUBLE_EQ(r.top + r.height / 2, c.area.height / 2);
    }
}

// A frame with player 1 at (467, 260), ball 2 at (512, 384), pylon 3 at (200, 256), player 4
// off the rink at (0, 0) and ball 5 carried (no place).
Frame sample() {
    // Slots that are not put below stay absent, and that is how ball 5 comes to have no place.
    Frame f(kFrameSlots);
    auto put = [&](int slot, double v) { f.set(slot, Slot::number(v)); };
    put(playerBase(1) + player_slot::x, 467);
    put(playerBase(1) + player_slot::y, 260);
    f.set(playerBase(1) + player_slot::visible, Slot::boolean(true));
    put(ballBase(2) + ball_slot::x, 512);
    put(ballBase(2) + ball_slot::y, 384);
    put(pylonBase(3) + pylon_slot::x, 200);
    put(pylonBase(3) + pylon_slot::y, 256);
    put(playerBase(4) + player_slot::x, 0);
    put(playerBase(4) + player_slot::y, 0);
    return f;
}

TEST(Rink, PlacesKeepTheirRinkPlaceAndNoPlaceStaysNone) {
    const ContentSize wide{1138, 640};
    RinkRect from = rinkOn(kFileContent), to = rinkOn(wide);
    std::vector<Frame> frames{sample()};
    RinkMapping(kFileContent, wide).apply(frames);
    const Frame& f = frames[0];
    // Compares places as fractions of the picture. The left edge is 0, so x needs no offset, while
    // y is first taken from the picture's top. It reads y from the slot after x, so the two must
    // stay neighbours.
    auto expectSamePlace = [&](int xSlot, double x, double y) {
        EXPECT_DOUBLE_EQ(f.get(xSlot).num() / to.width, x / from.width);
        EXPECT_DOUBLE_EQ((f.get(xSlot + 1).num() - to.top) / to.height, (y - from.top) / from.height);
    };
    expectSamePlace(playerBase(1) + player_slot::x, 467, 260);
    expectSamePlace(ballBase(2) + ball_slot::x, 512, 384);
    expectSamePlace(pylonBase(3) + pylon_slot::x, 200, 256);
    EXPECT_EQ(f.get(playerBase(4) + player_slot::x).num(), 0);
    EXPECT_EQ(f.get(playerBase(4) + player_slot::y).num(), 0) << "off the rink stays off";
    EXPECT_TRUE(f.get(ballBase(5) + ball_slot::x).isAbsent());
    EXPECT_TRUE(f.get(playerBase(1) + player_slot::visible).isTrue()) << "only places change";

    // Mapping out and back rounds twice, hence the tolerance. Slot numbers start at 1, so the loop
    // includes kFrameSlots itself.
    RinkMapping(wide, kFileContent).apply(frames);
    for (int n = 1; n <= kFrameSlots; ++n)
        if (frames[0].get(n).isNumber()) EXPECT_NEAR(frames[0].get(n).num(), sample().get(n).num(), 1e-9) << n;
}

TEST(Rink, OnTheSameShapeNothingMovesByABit) {
    std::vector<Frame> frames{sample()};
    // These values show up needless arithmetic: 0.1 + 0.2 is not exactly 0.3, and 1e-300 would
    // become 0 if an offset were subtracted and added again. Equal areas must therefore leave the
    // numbers untouched.
    frames[0].set(playerBase(2) + player_slot::x, Slot::number(0.1 + 0.2));
    frames[0].set(playerBase(2) + player_slot::y, Slot::number(1e-300));
    const std::vector<Frame> before = frames;
    RinkMapping(kFileContent, kFileContent).apply(frames);
    EXPECT_EQ(frames, before);
    Point p = RinkMapping(kFileContent, kFileContent).place({0.1 + 0.2, 137.3});
    EXPECT_EQ(p.x, 0.1 + 0.2);
    EXPECT_EQ(p.y, 137.3);
}
