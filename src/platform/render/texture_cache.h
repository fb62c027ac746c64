// Textures by key, least recently used dropped first once `capacity` is reached.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/render/sdl_ptr.h"

namespace platform {

class TextureCache {
public:
    explicit TextureCache(size_t capacity) : capacity_(capacity) {}

    // The texture under `key`, or null; a hit becomes the most recently used.
    SDL_Texture* find(const std::string& key);
    SDL_Texture* put(const std::string& key, TexturePtr texture);
    size_t size() const { return entries_.size(); }

private:
    using Entry = std::pair<std::string, TexturePtr>;
    size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace platform
