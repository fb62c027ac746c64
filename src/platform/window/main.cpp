// korvalo: the app in a desktop window, on the real clock.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/app.h"
#include "platform/common/paths.h"
#include "platform/net/curl_http.h"
#include "platform/video/ffmpeg_video_tools.h"
#include "platform/render/png_capture.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_ptr.h"
#include "platform/window/input.h"
#include "platform/window/window_device.h"
#include "platform/window/window_size.h"

namespace {

const char* kUsage =
    "usage: korvalo [options]\n"
    "  --size WxH      window size in pixels, landscape (default: fits the desktop)\n"
    "  --server URL    play-sharing server base URL ending in \"/\"\n"
    "  --debug         start with diagnostics on\n"
    "  --trace         print each scene change, touch and key on stdout\n"
    "  -h, --help      this text\n";

struct Options {
    window::Size size;
    app::Options app;
    bool trace = false;
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

bool endsWithSlash(const std::string& s) { return !s.empty() && s.back() == '/'; }

// 0 to go on, -1 to end well (help shown), else the exit status.
int parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return -1;
        } else if (a == "--size" && hasValue && window::parseWindowSize(argv[i + 1], o.size)) {
            ++i;
        } else if (a == "--server" && hasValue && endsWithSlash(argv[i + 1])) {
            o.app.serverUrl = argv[++i];
        } else if (a == "--debug") {
            o.app.debug = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else {
            std::fprintf(stderr, "korvalo: bad option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    return 0;
}

// The content area in the window's pixels, without the letterbox bars.
SDL_Rect contentRect(const app::ContentArea& a) {
    return {int(std::lround(-a.originX * a.scale)), int(std::lround(-a.originY * a.scale)),
            int(std::lround(a.screenWidth * a.scale)), int(std::lround(a.screenHeight * a.scale))};
}

class Clock {
public:
    double ms() const { return double(SDL_GetPerformanceCounter() - start_) * 1000 / SDL_GetPerformanceFrequency(); }

    // Waits for display frame `frame`'s time; after a long stall it starts counting anew
    // rather than running the missed frames back to back.
    void waitForFrame(long& frame) const {
        double due = frame * engine::kFrameMs, now = ms();
        if (due > now)
            SDL_Delay(Uint32(due - now));
        else if (now - due > 6 * engine::kFrameMs)
            frame = long(now / engine::kFrameMs);
    }

private:
    Uint64 start_ = SDL_GetPerformanceCounter();
};

int run(const Options& opt) {
    window::Size size = opt.size.width > 0 ? opt.size : window::defaultWindowSize();
    std::unique_ptr<SDL_Window, WindowDeleter> win(SDL_CreateWindow("Korvalo", SDL_WINDOWPOS_CENTERED,
                                                                    SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                                                    SDL_WINDOW_ALLOW_HIGHDPI));
    if (!win) {
        std::fprintf(stderr, "korvalo: no window: %s\n", SDL_GetError());
        return 1;
    }
    platform::RendererPtr sdl(SDL_CreateRenderer(win.get(), -1, 0));
    if (!sdl) {
        std::fprintf(stderr, "korvalo: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl.get(), &pw, &ph);
    SDL_GetWindowSize(win.get(), &ww, &wh);
    app::ContentArea area = app::contentAreaFor(std::min(pw, ph), std::max(pw, ph));
    std::string assets = platform::assetsDirNextToExecutable();

    platform::TtfMetrics metrics(assets, area.scale);
    engine::Runtime runtime(metrics);
    window::WindowDevice device(area.pixelWidth, area.pixelHeight, assets);
    platform::Renderer renderer(sdl.get(), assets, area);
    device.capture = [&](const std::string& path) {
        renderer.draw(runtime.stage().root());
        return platform::saveRendererPng(sdl.get(), contentRect(area), path);
    };
    platform::CurlHttp http(runtime);
    app::Options appOptions = opt.app;
    appOptions.http = &http;
    platform::FfmpegVideoTools videoTools(device.assetsDir());
    appOptions.videoTools = &videoTools;
    app::App app(runtime, device, appOptions);
    window::Input input(runtime, area, ww > 0 ? double(pw) / ww : 1, opt.trace);
    if (std::string error; !app.start(error)) {
        std::fprintf(stderr, "korvalo: %s\n", error.c_str());
        return 1;
    }

    Clock clock;
    std::string scene;
    for (long frame = 1;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return 0;
            input.handle(e);
        }
        input.flush();
        runtime.frame(clock.ms());
        if (opt.trace && runtime.scenes().current() != scene) {
            scene = runtime.scenes().current();
            std::printf("scene %s\n", scene.c_str());
        }
        if (app.exitRequested() || device.exitRequested) return 0;
        renderer.draw(runtime.stage().root());
        SDL_RenderPresent(sdl.get());
        clock.waitForFrame(frame);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (int status = parseOptions(argc, argv, opt)) return status < 0 ? 0 : status;
    if (opt.trace) std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "korvalo: %s\n", SDL_GetError());
        return 1;
    }
    int status = run(opt);
    SDL_Quit();
    return status;
}
