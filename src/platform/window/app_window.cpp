#include "platform/window/app_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/context.h"
#include "app/exit_question.h"
#include "editor/undo.h"
#include "platform/render/image_scaling.h"
#include "platform/render/png_capture.h"
#include "platform/window/letterbox.h"
#include "platform/window/platform_parts.h"
#include "platform/window/title.h"
#include "services/modal.h"
#include "storage/files.h"
#include "storage/settings.h"

namespace desktop {

namespace {

constexpr int kMinimumWidth = 320, kMinimumHeight = 240;

// The window's keys of the settings record on disk, read before the app starts.
WindowState keptState() {
    static const bool quiet = false;
    engine::Debugger debugger(quiet, nullptr);
    storage::Files files(documentsFolder(), debugger);
    auto record = files.loadTable("settings.json", storage::kMaxSettingsBytes);
    return record ? readWindowState(*record) : WindowState{};
}

bool isFullScreen(SDL_Window* w) { return SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN; }

}  // namespace

AppWindow::AppWindow(WindowOptions options) : options_(std::move(options)) {}

// The app goes before the runtime, the network and the renderer it uses. The window keeps
// its last size for the next start.
AppWindow::~AppWindow() {
    if (app_ && state_ != savedState_) {
        saveDue_ = 0;
        saveStateIfDue(0);
    }
    shortcuts_.reset();
    app_.reset();
    http_.reset();
}

double AppWindow::clockMs() const {
    return double(SDL_GetPerformanceCounter() - clockStart_) * 1000 / double(SDL_GetPerformanceFrequency());
}

model::Result<> AppWindow::open() {
    // Closing the window asks first (below); only the system's own end (a signal, logging
    // out) sends SDL_QUIT.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    WindowState kept = keptState();
    bool sizeGiven = options_.size.width > 0;
    Size size = sizeGiven ? options_.size : kept.size.width > 0 ? kept.size : defaultWindowSize();
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (!sizeGiven && kept.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (!sizeGiven && kept.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("Korvalo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                   flags));
    if (!window_) return {std::string("no window: ") + SDL_GetError()};
    SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
    if (platform::SurfacePtr icon = platform::loadImageFile((options_.assetsDir + "/icon.png").c_str()))
        SDL_SetWindowIcon(window_.get(), icon.get());
    sdl_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!sdl_) return {std::string("no renderer: ") + SDL_GetError()};
    savedState_ = kept;
    state_ = {size, bool(flags & SDL_WINDOW_MAXIMIZED), bool(flags & SDL_WINDOW_FULLSCREEN_DESKTOP)};

    // The content units are fixed by the window's shape at start; later sizes letterbox them.
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl_.get(), &pw, &ph);
    engine::ContentArea content = engine::contentAreaFor(std::min(pw, ph), std::max(pw, ph));
    area_ = letterbox(content, {pw, ph});
    metrics_ = std::make_unique<platform::TtfMetrics>(options_.assetsDir, area_.scale);
    runtime_ = std::make_unique<engine::Runtime>(*metrics_);
    wakeEvent_ = SDL_RegisterEvents(1);
    runtime_->setWake([type = wakeEvent_] {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    });
    clipboard_ = makeClipboard();
    runtime_->setClipboard(clipboard_.get());
    device_ = makeDevice(content.pixelWidth, content.pixelHeight, options_.assetsDir);
    renderer_ = std::make_unique<platform::Renderer>(sdl_.get(), options_.assetsDir, area_);
    device_->capture = [this](const std::string& path) {
        redraw();
        PixelRect r = contentPixels(area_);
        return platform::saveRendererPng(sdl_.get(), {r.x, r.y, r.width, r.height}, path);
    };
    http_ = makeHttp(*runtime_);
    app::Options appOptions = options_.app;
    appOptions.http = http_.get();
    videoTools_ = makeVideoTools(device_->assetsDir());
    appOptions.videoTools = videoTools_.get();
    appOptions.writeSheet = sheetWriter();
    app_ = std::make_unique<app::App>(*runtime_, *device_, appOptions);
    input_ = std::make_unique<Input>(*runtime_, options_.trace);
    input_->onFingersTogether([this] { editor::onFingersTogether(context().editor); });
    input_->onFingersTap([this](int fingers) { editor::onFingersTap(context().editor, fingers); });
    fitToWindow();
    shortcuts_ = std::make_unique<Shortcuts>(app_->context());
    clockStart_ = SDL_GetPerformanceCounter();
    return app_->start();
}

SDL_FPoint AppWindow::windowPoint(double x, double y) const {
    return {float((x - area_.originX) * area_.scale / pointsToPixels_),
            float((y - area_.originY) * area_.scale / pointsToPixels_)};
}

void AppWindow::redraw() {
    renderer_->draw(runtime_->stage().root());
    renderer_->invalidate();  // drawn, not shown: the next frame shows it
}

// The first display frame of the real clock's grid at or after the first thing to do, and
// after the frame that ran last; never at rest.
double AppWindow::nextFrameTime() const {
    double now = clockMs();
    double busy = exposed_ ? now : std::min(runtime_->nextBusyTime(now), saveDue_);
    if (busy == kNever) return kNever;
    long frame = std::max(lastFrame_ + 1, long(std::ceil(busy / engine::kFrameMs - 1e-9)));
    return double(frame) * engine::kFrameMs;
}

// Sleeps until `at`, or until an event arrives (which is handled); false when the window
// was closed.
bool AppWindow::waitUntil(double at) {
    for (;;) {
        double now = clockMs();
        if (now >= at) return true;
        SDL_Event e;
        int got = at == kNever ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, int(std::ceil(at - now)));
        if (got) return handle(e);
    }
}

bool AppWindow::run(double forMs) {
    double end = clockMs() + forMs;
    for (;;) {
        double at = std::min(nextFrameTime(), end);
        if (!waitUntil(at)) return false;
        double now = clockMs();
        if (now >= end) return true;
        if (now < at) continue;  // woken by an event, which may want a frame sooner
        if (!step(now)) return false;
    }
}

bool AppWindow::step(double now) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!handle(e)) return false;
    input_->flush();
    runtime_->frame(now);
    ++framesRun_;
    lastFrame_ = long(now / engine::kFrameMs);
    if (options_.trace && runtime_->scenes().current() != scene_) {
        scene_ = runtime_->scenes().current();
        std::printf("scene %s\n", scene_.c_str());
    }
    if (app_->exitRequested() || device_->exitRequested) return false;
    saveStateIfDue(now);
    updateTitle();
    if (exposed_) renderer_->invalidate();
    exposed_ = false;
    if (renderer_->drawIfChanged(runtime_->stage().root())) {
        SDL_RenderPresent(sdl_.get());
        ++framesDrawn_;
    }
    return true;
}

bool AppWindow::turn() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!handle(e)) return false;
    // The loop's next turn comes a display frame later: a frame due before then runs now.
    double now = clockMs();
    return nextFrameTime() > now + engine::kFrameMs || step(now);
}

bool AppWindow::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) {
        onWindowEvent(e.window);
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
        if (!e.key.repeat) toggleFullScreen();
    } else if (e.type != wakeEvent_) {
        input_->handle(e);
    }
    return true;
}

void AppWindow::onWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            fitToWindow();
            noteState();
            break;
        case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
        // The coach may close the window by mistake: it asks as the back key does.
        case SDL_WINDOWEVENT_CLOSE: app::askToExit(context()); break;
        default: break;
    }
}

// Leaving full screen gives back the window as it was: maximised again if it was.
void AppWindow::toggleFullScreen() {
    bool on = !isFullScreen(window_.get());
    if (on) maximizedBeforeFullScreen_ = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED;
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        SDL_Log("cannot change full screen: %s", SDL_GetError());
        return;
    }
    if (!on && maximizedBeforeFullScreen_) SDL_MaximizeWindow(window_.get());
    fitToWindow();
    noteState();
}

void AppWindow::fitToWindow() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl_.get(), &pw, &ph);
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    area_ = letterbox(area_, {pw, ph});
    pointsToPixels_ = ww > 0 ? double(pw) / ww : 1;
    renderer_->setArea(area_);
    input_->setArea(area_, {pw, ph}, pointsToPixels_);
    metrics_->setScale(area_.scale);
    exposed_ = true;
}

// The size is the window's own only while it is neither maximised nor full screen.
void AppWindow::noteState() {
    Uint32 flags = SDL_GetWindowFlags(window_.get());
    state_.fullScreen = flags & SDL_WINDOW_FULLSCREEN;
    state_.maximized = flags & SDL_WINDOW_MAXIMIZED;
    if (!state_.fullScreen && !state_.maximized) SDL_GetWindowSize(window_.get(), &state_.size.width, &state_.size.height);
    if (state_ != savedState_) saveDue_ = std::min(saveDue_, clockMs() + kSaveStateAfterMs);
}

// Into the app's own settings record, which it writes whole: so neither write loses the
// other's keys. Before the editor has read the record there is none to write into yet.
void AppWindow::saveStateIfDue(double now) {
    if (now < saveDue_) return;
    app::Context& ctx = app_->context();
    if (!ctx.files) {
        saveDue_ = now + kSaveStateAfterMs;
        return;
    }
    saveDue_ = kNever;
    if (state_ == savedState_) return;
    writeWindowState(ctx.settings.unknown, state_);
    if (storage::saveSettings(*ctx.files, ctx.settings).ok()) savedState_ = state_;
}

void AppWindow::updateTitle() {
    std::string title = windowTitle(app_->context());
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

}  // namespace desktop
