// Textures of rendered text lines, by font, pixel size, colour and text, in a bounded cache.
#pragma once

#include <string>

#include "engine/display.h"
#include "platform/render/font_cache.h"
#include "platform/render/texture_cache.h"

namespace platform {

class TextTextures {
public:
    TextTextures(SDL_Renderer* renderer, std::string assetsDir) : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

    // `text` in `font` at `pixelSize`, opaque in the colour's red, green and blue; null for
    // empty text or a font that does not open.
    SDL_Texture* get(const std::string& font, int pixelSize, const engine::Color& color, const std::string& text);

private:
    SDL_Renderer* renderer_;
    std::string assetsDir_;
    FontCache fonts_;
    TextureCache textures_{512};
};

}  // namespace platform
