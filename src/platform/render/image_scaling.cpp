#include "platform/render/image_scaling.h"

#include <SDL_image.h>

#include <algorithm>

namespace platform {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

SurfacePtr newSurface(int w, int h) { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat)); }

SurfacePtr copyRegion(SDL_Surface* src, const SDL_Rect& region) {
    SurfacePtr out = newSurface(region.w, region.h);
    if (!out) return nullptr;
    SDL_Rect from = region;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, &from, out.get(), nullptr);
    return out;
}

void premultiply(SDL_Surface* s) {
    SDL_PremultiplyAlpha(s->w, s->h, kFormat, s->pixels, s->pitch, kFormat, s->pixels, s->pitch);
}

void unpremultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = p >> 24;
            if (a == 0 || a == 255) continue;
            auto channel = [&](int shift) { return std::min<Uint32>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
            row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
}

SurfacePtr stretch(SDL_Surface* src, int w, int h) {
    SurfacePtr out = newSurface(w, h);
    if (out && SDL_SoftStretchLinear(src, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

}  // namespace

SurfacePtr loadImageFile(const char* path) {
    SurfacePtr loaded(IMG_Load(path));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), kFormat, 0));
}

SurfacePtr scaleRegion(SDL_Surface* src, const SDL_Rect& region, int w, int h) {
    if (w <= 0 || h <= 0 || region.w <= 0 || region.h <= 0) return nullptr;
    SurfacePtr cur = copyRegion(src, region);
    if (!cur || (region.w == w && region.h == h)) return cur;
    premultiply(cur.get());
    while (cur && (cur->w > 2 * w || cur->h > 2 * h)) {
        int nw = cur->w > 2 * w ? cur->w / 2 : cur->w;
        int nh = cur->h > 2 * h ? cur->h / 2 : cur->h;
        cur = stretch(cur.get(), nw, nh);
    }
    if (cur) cur = stretch(cur.get(), w, h);
    if (cur) unpremultiply(cur.get());
    return cur;
}

}  // namespace platform
