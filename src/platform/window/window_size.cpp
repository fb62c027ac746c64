/*
 * Works out a window size from the desktop, or reads one from text and leaves the caller's size
 * untouched when the text is refused.
 */
#include "platform/window/window_size.h"

#include <SDL.h>

#include <cstdio>

namespace desktop {

Size defaultWindowSize() {
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_Log("desktop size unknown: %s", SDL_GetError());
    int w = usable.w * 9 / 10, h = usable.h * 9 / 10;
    // Compares with 4:3 in whole numbers: a usable 1920 x 1080 gives 1728 x 972, which is too
    // wide, so w becomes 1296.
    if (w * 3 > h * 4)
        w = h * 4 / 3;
    else
        h = w * 3 / 4;
    return {w, h};
}

bool parseWindowSize(const char* text, Size& size) {
    int w = 0, h = 0, end = 0;
    // %n stores how many characters were read, so "800x600a" is refused for its tail.
    if (std::sscanf(text, "%dx%d%n", &w, &h, &end) != 2 || text[end] != '\0') return false;
    if (h <= 0 || w < h) return false;
    size = {w, h};
    return true;
}

}  // namespace desktop
