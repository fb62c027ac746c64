// The app in a desktop window: SDL's window and events, the renderer, and the loop on the
// real clock. At rest the loop sleeps until an event or the next timer; it runs a display
// frame only when something waits for one, and draws only when the picture changed.
#pragma once

#include <SDL.h>

#include <limits>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/runtime.h"
#include "engine/clipboard.h"
#include "export/video_output.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_ptr.h"
#include "platform/window/input.h"
#include "platform/window/shortcuts.h"
#include "platform/window/window_device.h"
#include "platform/window/window_state.h"

namespace desktop {

struct WindowOptions {
    Size size;  // 0 x 0: the size kept from the last run, else one that fits the desktop
    app::Options app;
    bool trace = false;  // print each scene change, touch and key on stdout
    std::string assetsDir;
};

class AppWindow {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    // How long the window's size must stay put before it is written to the settings.
    static constexpr double kSaveStateAfterMs = 1000;

    explicit AppWindow(WindowOptions options);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // Opens the window and starts the app; fails, with the reason, when it cannot.
    model::Result<> open();
    // Runs on the real clock until the app ends, or `forMs` has passed; false once the app
    // has ended (or the window was closed).
    [[nodiscard]] bool run(double forMs = kNever);
    // Handles the waiting SDL events, runs one display frame at `nowMs` and draws it when the
    // picture changed; false once the app has ended.
    [[nodiscard]] bool step(double nowMs);
    // One turn of a loop that something else drives (the browser's): handles the waiting
    // events and runs the display frame that is due, if any; false once the app has ended.
    [[nodiscard]] bool turn();

    void toggleFullScreen();

    app::Context& context() { return app_->context(); }
    engine::Runtime& runtime() { return *runtime_; }
    SDL_Window* sdlWindow() const { return window_.get(); }
    SDL_Renderer* sdlRenderer() const { return sdl_.get(); }
    // The content as it lies in the window's pixels now.
    const engine::ContentArea& area() const { return area_; }
    // Window coordinates (what SDL's mouse events hold) of a content point.
    SDL_FPoint windowPoint(double x, double y) const;
    // Draws the whole picture now, without presenting it.
    void redraw();
    const WindowState& state() const { return state_; }
    long framesRun() const { return framesRun_; }
    long framesDrawn() const { return framesDrawn_; }
    double clockMs() const;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    [[nodiscard]] bool handle(const SDL_Event& e);
    void onWindowEvent(const SDL_WindowEvent& e);
    void fitToWindow();
    void noteState();
    void saveStateIfDue(double now);
    void updateTitle();
    double nextFrameTime() const;
    [[nodiscard]] bool waitUntil(double ms);

    WindowOptions options_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    platform::RendererPtr sdl_;
    engine::ContentArea area_;
    double pointsToPixels_ = 1;
    std::unique_ptr<platform::TtfMetrics> metrics_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<WindowDevice> device_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<services::Http> http_;
    std::unique_ptr<exporting::VideoTools> videoTools_;
    std::unique_ptr<app::App> app_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Shortcuts> shortcuts_;
    std::unique_ptr<engine::Clipboard> clipboard_;
    WindowState state_, savedState_;
    bool maximizedBeforeFullScreen_ = false;
    double saveDue_ = kNever;
    bool exposed_ = true;  // the window's pixels must be drawn anew
    Uint64 clockStart_ = 0;
    long lastFrame_ = -1;  // the display frame (of the real clock's grid) that ran last
    long framesRun_ = 0, framesDrawn_ = 0;
    Uint32 wakeEvent_ = 0;
    std::string title_, scene_;
};

}  // namespace desktop
