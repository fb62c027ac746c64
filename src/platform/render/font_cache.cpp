#include "platform/render/font_cache.h"

#include <SDL_ttf.h>

#include <mutex>

namespace platform {

namespace {

// SDL_ttf's start and end count and the FreeType library its fonts are opened from are
// shared by every thread: caches on several threads (the screen, exports, a server's
// previews) open and close fonts one at a time.
std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

FontCache::FontCache() {
    std::lock_guard lock(libraryMutex());
    initialised_ = TTF_Init() == 0;
    if (!initialised_) SDL_Log("SDL_ttf: %s", TTF_GetError());
}

FontCache::~FontCache() {
    std::lock_guard lock(libraryMutex());
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::lock_guard lock(libraryMutex());
    TTF_Font* font = initialised_ ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (!font && initialised_) SDL_Log("cannot open font %s: %s", path.c_str(), TTF_GetError());
    fonts_.emplace(key, font);
    return font;
}

}  // namespace platform
