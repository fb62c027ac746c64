// The window at other sizes and full screen: the content keeps its shape, letterboxed, and
// a click lands where the content shows.
#include <SDL_image.h>

#include <cmath>
#include <thread>

#include "editor/editor.h"
#include "platform/render/sdl_ptr.h"
#include "platform/window/window_state.h"
#include "storage/settings.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

struct ResizeTest : WindowFixture {
    // Waits (in real time, stepping frames, up to 10 s on a busy machine) until the window
    // has the size.
    bool settleAt(int w, int h) {
        for (int i = 0; i < 1000; ++i) {
            frames(1);
            int pw = 0, ph = 0;
            SDL_GetRendererOutputSize(win->sdlRenderer(), &pw, &ph);
            if (pw == w && ph == h && std::lround(win->area().scale * 1e6) == std::lround(expectedScale(w, h) * 1e6))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    static double expectedScale(int w, int h) { return std::min(w / 1024.0, h / 768.0); }

    // The whole window's pixels, as shown.
    platform::SurfacePtr screenshot(const std::string& name) {
        win->redraw();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(win->sdlRenderer(), &w, &h);
        platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_RenderReadPixels(win->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        const char* dir = std::getenv("KORVALO_SHOTS");
        if (dir && *dir) IMG_SavePNG(s.get(), (std::string(dir) + "/" + name + ".png").c_str());
        return s;
    }
    static Uint32 pixel(const SDL_Surface* s, int x, int y) {
        return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
    }
};

}  // namespace

TEST_F(ResizeTest, AtEachSizeTheRinkIsWholeAndAClickOnAPlayerHitsHim) {
    open();
    toEditor();
    struct Size {
        const char* name;
        int w, h;
        bool fullScreen;
    };
    // The X display is 1600 x 900 (16:9), so full screen has bars at the sides.
    const std::vector<Size> sizes = {
        {"800x600", 800, 600, false}, {"1200x500", 1200, 500, false}, {"640x900", 640, 900, false},
        {"fullscreen", 1600, 900, true}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.name);
        if (s.fullScreen) {
            key(SDL_KEYDOWN, SDLK_F11);
            key(SDL_KEYUP, SDLK_F11);
        } else {
            SDL_SetWindowSize(win->sdlWindow(), s.w, s.h);
        }
        ASSERT_TRUE(settleAt(s.w, s.h));
        EXPECT_EQ(win->state().fullScreen, s.fullScreen);
        // Where the content lies, worked out here from the window's size alone.
        double scale = expectedScale(s.w, s.h);
        double left = (s.w - 1024 * scale) / 2, top = (s.h - 768 * scale) / 2;

        for (int n : {1, 4}) {
            const auto* player = &ctx().play.players[n - 1];
            float x = float(left + player->x * scale), y = float(top + player->y * scale);
            mouse(SDL_MOUSEBUTTONDOWN, x, y);
            frames(1);
            EXPECT_EQ(ctx().editor.pressedPlayer, n) << "player " << n;
            mouse(SDL_MOUSEBUTTONUP, x, y);
            frames(2);
            EXPECT_EQ(ctx().editor.pressedPlayer, 0);
        }

        // The bars are the letterbox's black, the content's edges are not: all of it shows,
        // at its own shape.
        platform::SurfacePtr shot = screenshot(s.name);
        int cl = int(std::ceil(left)), cr = int(std::floor(left + 1024 * scale)) - 1;
        int ct = int(std::ceil(top)), cb = int(std::floor(top + 768 * scale)) - 1;
        int midX = s.w / 2, midY = s.h / 2;
        for (auto [x, y] : {std::pair{cl + 1, midY}, {cr - 1, midY}, {midX, ct + 1}, {midX, cb - 1}})
            EXPECT_NE(pixel(shot.get(), x, y), 0u) << "content edge at " << x << "," << y;
        if (cl > 2) {
            EXPECT_EQ(pixel(shot.get(), cl - 2, midY), 0u) << "side bar";
        }
        if (ct > 2) {
            EXPECT_EQ(pixel(shot.get(), midX, ct - 2), 0u) << "top bar";
        }
    }
}

TEST_F(ResizeTest, SizeAndFullScreenAreKeptForTheNextStart) {
    open();
    toEditor();
    SDL_SetWindowSize(win->sdlWindow(), 900, 600);
    ASSERT_TRUE(settleAt(900, 600));
    now += desktop::AppWindow::kSaveStateAfterMs;
    frames(1);
    auto saved = [this] {
        std::ifstream in(documents() / "settings.json");
        return nlohmann::json::parse(in);
    };
    EXPECT_EQ(desktop::readWindowState(saved()), (desktop::WindowState{{900, 600}, false, false}));
    // The app's own keys are there too, and are kept when the app writes the record again.
    EXPECT_TRUE(saved().contains("redplayers"));

    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYUP, SDLK_F11);
    ASSERT_TRUE(settleAt(1600, 900));
    win.reset();  // the app ends before the delay: the state is written on the way out
    EXPECT_EQ(desktop::readWindowState(saved()), (desktop::WindowState{{900, 600}, false, true}));

    desktop::WindowOptions o;
    o.assetsDir = KORVALO_BUILD_DIR "/assets";
    win = std::make_unique<desktop::AppWindow>(o);
    model::Result<> opened = win->open();
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_TRUE(win->state().fullScreen);
    EXPECT_EQ(win->state().size, (desktop::Size{900, 600}));
}
