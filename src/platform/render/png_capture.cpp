#include "platform/render/png_capture.h"

#include <SDL_image.h>

#include "platform/render/sdl_ptr.h"

namespace platform {

bool saveRendererPng(SDL_Renderer* renderer, const SDL_Rect& rect, const std::string& path) {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_RGB888));
    if (!pixels) return false;
    if (SDL_RenderReadPixels(renderer, &rect, pixels->format->format, pixels->pixels, pixels->pitch) != 0) return false;
    return IMG_SavePNG(pixels.get(), path.c_str()) == 0;
}

}  // namespace platform
