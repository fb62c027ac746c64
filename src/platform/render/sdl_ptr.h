// Owning pointers for SDL objects.
#pragma once

#include <SDL.h>

#include <memory>

namespace platform {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
// Unlike a surface, a texture belongs to the renderer that made it: SDL_DestroyRenderer frees it
// too, so a TexturePtr has to go before its RendererPtr does.
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

}  // namespace platform
