// korvalo in a browser tab: the desktop window's app on a canvas filling the page, driven by
// the browser's display frames. The page (page/) loads it after the preference folder has been
// read back from IndexedDB (pre.js).
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "platform/window/app_window.h"

namespace {

EM_JS(int, pageWidth, (), { return window.innerWidth; });
EM_JS(int, pageHeight, (), { return window.innerHeight; });
EM_JS(void, showFailure, (const char* why), { Module.korvaloFailed(UTF8ToString(why)); });

// The page's own origin: sharing is same-origin, so the server that served the app.
std::string pageServer() {
    char url[512] = "";
    EM_ASM({ stringToUTF8(location.origin + "/", $0, $1); }, url, int(sizeof url));
    return url;
}

// Each browser frame: the window's turn (it runs a display frame only when one is due, as the
// desktop's loop does). Once the app has ended the loop stops; the page says so.
void turn(void* window) {
    if (!static_cast<desktop::AppWindow*>(window)->turn()) emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The page keeps its own keys (reload, devtools) except those the app takes.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        showFailure(SDL_GetError());
        return 1;
    }
    desktop::WindowOptions options;
    options.size = {pageWidth(), pageHeight()};
    options.assetsDir = "/assets";
    options.app.serverUrl = pageServer();
    // The window lives as long as the page.
    auto* window = new desktop::AppWindow(std::move(options));
    if (model::Result<> opened = window->open(); !opened.ok()) {
        showFailure(opened.error.c_str());
        return 1;
    }
    emscripten_set_main_loop_arg(turn, window, 0, false);
    return 0;
}
