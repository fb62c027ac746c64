#include "platform/render/png_capture.h"

#include <SDL_image.h>

#include "platform/render/sdl_ptr.h"
#include "storage/atomic_file.h"

namespace platform {

namespace {

// SDL_image writes the PNG through this stream into a string, so that the file itself is
// written by our own writer, which tells why a write failed.
size_t appendToString(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(bytes), size * count);
    return count;
}

std::string encodePng(SDL_Surface* surface) {
    std::string png;
    SDL_RWops stream{};
    stream.type = SDL_RWOPS_UNKNOWN;
    stream.write = appendToString;
    stream.hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface, &stream, 0) != 0) png.clear();
    return png;
}

}  // namespace

model::Result<> saveRendererPng(SDL_Renderer* renderer, const SDL_Rect& rect, const std::string& path) {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_RGB888));
    if (!pixels || SDL_RenderReadPixels(renderer, &rect, pixels->format->format, pixels->pixels, pixels->pitch) != 0)
        return {"could not read the screen for " + path + ": " + SDL_GetError()};
    const std::string png = encodePng(pixels.get());
    if (png.empty()) return {"could not encode " + path + ": " + SDL_GetError()};
    storage::AtomicFileWriter out(path);
    out.put(png);
    return out.commit();
}

}  // namespace platform
