// korvalo: the app in a desktop window, on the real clock.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/common/paths.h"
#include "platform/window/app_window.h"

namespace {

const char* kUsage =
    "usage: korvalo [options]\n"
    "  --size WxH      window size in pixels (default: the size of the last run, else one\n"
    "                  that fits the desktop)\n"
    "  --server URL    play-sharing server base URL ending in \"/\"\n"
    "  --debug         start with diagnostics on\n"
    "  --trace         print each scene change, touch and key on stdout\n"
    "  -h, --help      this text\n";

// The emptiness test comes first because back() on an empty string is undefined.
bool endsWithSlash(const std::string& s) { return !s.empty() && s.back() == '/'; }

// 0 to go on, -1 to end well (help shown), else the exit status.
int parseOptions(int argc, char** argv, desktop::WindowOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return -1;
        } else if (a == "--size" && hasValue && desktop::parseWindowSize(argv[i + 1], o.size)) {
            // The condition has already parsed the value into o.size; this steps over it so that
            // it is not read as an option.
            ++i;
        } else if (a == "--server" && hasValue && endsWithSlash(argv[i + 1])) {
            o.app.serverUrl = argv[++i];
        } else if (a == "--debug") {
            o.app.debug = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else {
            // Known options land here too when their value is missing or malformed: `--size` as
            // the last argument has no value, so its condition fails and the result is 2.
            std::fprintf(stderr, "korvalo: bad option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    return 0;
}

// The window lives only inside this function, so its destructor has run before main calls
// SDL_Quit.
int run(desktop::WindowOptions options) {
    options.assetsDir = platform::assetsDirNextToExecutable();
    desktop::AppWindow window(std::move(options));
    if (model::Result<> opened = window.open(); !opened.ok()) {
        std::fprintf(stderr, "korvalo: %s\n", opened.error.c_str());
        return 1;
    }
    static_cast<void>(window.run());  // until the app ends
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::WindowOptions options;
    // Help's -1 becomes exit status 0, a bad option's 2 stays 2, and 0 goes on to start the app.
    if (int status = parseOptions(argc, argv, options)) return status < 0 ? 0 : status;
    // Line buffering must be set before the first output to stdout; it lets each trace line out at
    // once, even into a pipe.
    if (options.trace) std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // With both hints off, SDL makes no touches from the mouse and no mouse events from fingers,
    // so one press does not arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "korvalo: %s\n", SDL_GetError());
        return 1;
    }
    int status = run(std::move(options));
    SDL_Quit();
    return status;
}
