/*
 * Looks a text line up in the cache and renders it with SDL_ttf only on a miss, storing the
 * texture for later calls. The cache owns what get returns, and a later get may evict it, so the
 * pointer is for immediate use and not for keeping.
 */
#include "platform/render/text_textures.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/render/asset_path.h"

namespace platform {

namespace {

Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

SDL_Texture* TextTextures::get(const std::string& font, int pixelSize, const engine::Color& color,
                               const std::string& text) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    SDL_Color c{channel(color.r), channel(color.g), channel(color.b), 255};
    // The colour's alpha is left out because it has no effect on the texture. The text comes last,
    // as it may hold the separator itself.
    std::string key = font + '|' + std::to_string(pixelSize) + '|' + std::to_string(c.r) + ',' + std::to_string(c.g) +
                      ',' + std::to_string(c.b) + '|' + text;
    if (SDL_Texture* t = textures_.find(key)) return t;

    TTF_Font* f = fonts_.get(assetPath(assetsDir_, font), pixelSize);
    if (!f) return nullptr;
    SurfacePtr surface(TTF_RenderUTF8_Blended(f, text.c_str(), c));
    if (!surface) return nullptr;
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    return textures_.put(key, std::move(tex));
}

}  // namespace platform
