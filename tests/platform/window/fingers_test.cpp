// Taps of several fingers through the real window's input path: two fingers undo, three
// redo, and the first finger's own touch leaves nothing behind.
#include "editor/editor.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

struct FingersTest : WindowFixture {
    // Fingers 1..n down at the content points, a frame, then all up.
    void tapFingers(const std::vector<std::pair<double, double>>& points) {
        for (size_t i = 0; i < points.size(); ++i) finger(SDL_FINGERDOWN, int(i + 1), points[i]);
        frames(2);
        for (size_t i = 0; i < points.size(); ++i) finger(SDL_FINGERUP, int(i + 1), points[i]);
        frames(5);
    }
    void finger(Uint32 type, SDL_FingerID id, std::pair<double, double> at) {
        SDL_FPoint p = win->windowPoint(at.first, at.second);
        int w = 0, h = 0;
        SDL_GetWindowSize(win->sdlWindow(), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / w;
        e.tfinger.y = p.y / h;
        e.tfinger.windowID = windowId();
        push(e);
    }
};

}  // namespace

TEST_F(FingersTest, TwoFingersUndoAndThreeRedo) {
    open({400, 300});
    toEditor();
    recordAPlay(10);
    ASSERT_EQ(ctx().play.frames.size(), 11u);
    const auto* p = &ctx().play.players[0];
    const std::pair<double, double> onPlayer{p->x, p->y}, onIce{700, 500}, onIce2{760, 520};
    // The first finger lands on the player: his touch is cancelled, and the drag undone.
    tapFingers({onPlayer, onIce});
    EXPECT_EQ(ctx().play.frames.size(), 1u);
    EXPECT_FALSE(ctx().editor.inPlaceMode);
    tapFingers({onIce, onIce2, {650, 450}});
    EXPECT_EQ(ctx().play.frames.size(), 11u);
    int balls = ctx().play.ballsInPlay;
    tapFingers({onIce, onIce2});
    tapFingers({onIce, onIce2});
    EXPECT_TRUE(ctx().editor.inPlaceMode) << "Start taken back too";
    EXPECT_EQ(ctx().play.ballsInPlay, balls) << "no finger of a tap places a ball";
    EXPECT_TRUE(ctx().play.frames.empty() || ctx().play.frames.size() == 1u);
}
