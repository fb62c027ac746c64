// Frames drawn one after another with one renderer, as the window does: the unchanged start of
// the scene comes from a kept picture, and every change still shows.
#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace render_testing;

namespace {

// A row of 40 small squares (enough to be kept as a picture) and a marker on top.
struct Frames : ::testing::Test {
    Canvas canvas{400, 100, area(400, 100)};
    std::vector<engine::Rect*> squares;
    engine::Rect* marker = nullptr;

    void SetUp() override {
        for (int i = 0; i < 40; ++i) {
            auto* r = canvas.root.add<engine::Rect>(8, 8);
            r->x = 5 + 10 * i;
            r->y = 20;
            r->fill = {1, 0, 0, 1};
            squares.push_back(r);
        }
        marker = canvas.root.add<engine::Rect>(10, 10);
        marker->x = 50;
        marker->y = 70;
        marker->fill = {0, 1, 0, 1};
    }
    void drawTimes(int n) {
        for (int i = 0; i < n; ++i) canvas.draw();
    }
};

}  // namespace

TEST_F(Frames, AChangeAmongTheKeptObjectsShowsInTheNextFrame) {
    drawTimes(3);
    EXPECT_EQ(canvas.at(5, 20).r, 255);
    squares[0]->fill = {0, 0, 1, 1};
    canvas.draw();
    EXPECT_EQ(canvas.at(5, 20).r, 0);
    EXPECT_EQ(canvas.at(5, 20).b, 255);
    squares[1]->visible = false;
    canvas.draw();
    EXPECT_EQ(canvas.at(15, 20).r, 0) << "a hidden object is gone";
    squares[2]->x += 100;
    canvas.draw();
    EXPECT_EQ(canvas.at(25, 20).r, 0) << "a moved object left its old place";
}

TEST_F(Frames, ObjectsAboveTheKeptOnesMoveFreely) {
    drawTimes(3);
    for (int x : {50, 150, 250}) {
        marker->x = x;
        canvas.draw();
        EXPECT_EQ(canvas.at(x, 70).g, 255) << x;
        EXPECT_EQ(canvas.at(x - 100 < 0 ? 350 : x - 100, 70).g, 0) << "no trace left at the old place";
    }
}

TEST_F(Frames, RemovingAndAddingObjectsShows) {
    drawTimes(3);
    squares[5]->removeSelf();
    canvas.draw();
    EXPECT_EQ(canvas.at(55, 20).r, 0);
    auto* extra = canvas.root.add<engine::Rect>(8, 8);
    extra->x = 55;
    extra->y = 50;
    extra->fill = {1, 1, 1, 1};
    canvas.draw();
    EXPECT_EQ(canvas.at(55, 50).g, 255);
}
