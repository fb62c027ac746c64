// The app in a real window (on the X display the test script starts), driven in-process: SDL
// events pushed into the window's loop, display frames stepped on a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/context.h"
#include "gui/kit.h"
#include "platform/window/app_window.h"
#include "support/temp_dir.h"

namespace window_test {

struct WindowFixture : ::testing::Test {
    std::unique_ptr<testing_support::TempDir> data;  // a fresh one each SetUp
    std::unique_ptr<desktop::AppWindow> win;
    double now = 0;
    bool realTime = false;  // frames() runs the window's own loop on the real clock

    void SetUp() override {
        // The documents: SDL's preference folder under XDG_DATA_HOME, without the help
        // window and the notice that a first start shows.
        data = std::make_unique<testing_support::TempDir>();
        now = 0;
        setenv("XDG_DATA_HOME", data->str().c_str(), 1);
        std::filesystem::create_directories(documents());
        std::ofstream(documents() / "settings.json") << R"({"showHelp": false, "showMessage": false})";
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        win.reset();
        SDL_Quit();
    }
    std::filesystem::path documents() const { return data->path() / "Korvalo" / "Korvalo"; }

    void open(desktop::Size size = {1024, 768}) {
        desktop::WindowOptions o;
        o.size = size;
        o.trace = std::getenv("KORVALO_TRACE") != nullptr;
        o.assetsDir = KORVALO_BUILD_DIR "/assets";
        win = std::make_unique<desktop::AppWindow>(o);
        model::Result<> opened = win->open();
        ASSERT_TRUE(opened.ok()) << opened.error;
    }
    app::Context& ctx() { return win->context(); }

    void frames(int n) {
        if (realTime) {
            ASSERT_TRUE(win->run(n * 1000.0 / 60));
            return;
        }
        for (int i = 0; i < n; ++i) {
            now += 1000.0 / 60;
            ASSERT_TRUE(win->step(now));
        }
    }
    // The editor, its fade over.
    void toEditor() {
        for (int i = 0; i < 600 && win->runtime().scenes().current() != "korvalo"; ++i) frames(realTime ? 10 : 1);
        ASSERT_EQ(win->runtime().scenes().current(), "korvalo");
        frames(60);
    }

    Uint32 windowId() const { return SDL_GetWindowID(win->sdlWindow()); }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // The mouse at window coordinates.
    void mouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId();
            e.motion.x = int(std::lround(x));
            e.motion.y = int(std::lround(y));
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(std::lround(x));
            e.button.y = int(std::lround(y));
        }
        push(e);
    }
    // The mouse at a content point, through the window's own mapping.
    void mouseAt(Uint32 type, double x, double y) {
        SDL_FPoint p = win->windowPoint(x, y);
        mouse(type, p.x, p.y);
    }
    void click(double x, double y) {
        mouseAt(SDL_MOUSEBUTTONDOWN, x, y);
        frames(1);
        mouseAt(SDL_MOUSEBUTTONUP, x, y);
        frames(1);
    }
    void clickWidget(const std::string& name) {
        gui::Widget* w = ctx().kit->find(name);
        ASSERT_TRUE(w) << name;
        gui::Point p = w->toContent(w->box().width / 2, w->box().height / 2);
        click(p.x, p.y);
    }
    // repeat: one of the system's repeats of a held key.
    void key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.repeat = repeat ? 1 : 0;
        e.key.windowID = windowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        push(e);
    }

    // Start, then player 1 dragged `steps` times 6 units to the right and 2 down, a frame
    // each (off both axes, so that the long press does not count).
    void recordAPlay(int steps = 40) {
        clickWidget("BUT_OK");
        frames(15);
        const auto* p = &ctx().play.players[0];
        double x = p->x, y = p->y;
        mouseAt(SDL_MOUSEBUTTONDOWN, x, y);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            mouseAt(SDL_MOUSEMOTION, x + 6 * i, y + 2 * i);
            frames(1);
        }
        mouseAt(SDL_MOUSEBUTTONUP, x + 6 * steps, y + 2 * steps);
        frames(30);
    }
};

}  // namespace window_test
