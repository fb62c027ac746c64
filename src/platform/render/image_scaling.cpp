/*
 * Loads pictures into one 32-bit pixel format and resamples parts of them on the CPU. The other
 * helpers rely on that format, reading alpha from the top byte of each pixel, so a surface given
 * to scaleRegion should come from loadImageFile or match it. scaleRegion copies and premultiplies
 * only when it must, shrinks in halves, stretches to the final size and then turns the colours
 * back to straight alpha.
 */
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
    // Without this, a source set to blend would be mixed into the empty surface instead of having
    // its colour and alpha copied as they are.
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
            // Adding half of the alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128
            // = 128. The cap matters when filtering left a channel slightly above its alpha, as
            // 101 at alpha 100 would give 258 and spill into the next channel.
            auto channel = [&](int shift) { return std::min<Uint32>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
            row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
}

// Whether every pixel is opaque: then premultiplying changes nothing.
bool opaque(const SDL_Surface* s, const SDL_Rect& region) {
    // Reads the pixels without a bounds check, so the region has to lie inside the surface.
    for (int y = region.y; y < region.y + region.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = region.x; x < region.x + region.w; ++x)
            if (row[x] >> 24 != 0xFF) return false;
    }
    return true;
}

SurfacePtr stretch(SDL_Surface* src, int w, int h) {
    SurfacePtr out = newSurface(w, h);
    if (out && SDL_SoftStretchLinear(src, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

// Rows of red, green and blue bytes as opaque ARGB, several times faster than SDL's general
// conversion (the rink's picture is one of them).
SurfacePtr widened(const SDL_Surface* rgb) {
    SurfacePtr out = newSurface(rgb->w, rgb->h);
    if (!out) return nullptr;
    for (int y = 0; y < rgb->h; ++y) {
        const Uint8* in = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < rgb->w; ++x, in += 3) row[x] = 0xFF000000u | Uint32(in[0]) << 16 | Uint32(in[1]) << 8 | in[2];
    }
    return out;
}

}  // namespace

SurfacePtr loadImageFile(const char* path) {
    SurfacePtr loaded(IMG_Load(path));
    if (!loaded) return nullptr;
    if (loaded->format->format == SDL_PIXELFORMAT_RGB24) return widened(loaded.get());
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), kFormat, 0));
}

SurfacePtr scaleRegion(SDL_Surface* src, const SDL_Rect& region, int w, int h) {
    if (w <= 0 || h <= 0 || region.w <= 0 || region.h <= 0) return nullptr;
    if (region.w == w && region.h == h) return copyRegion(src, region);
    bool whole = region.x == 0 && region.y == 0 && region.w == src->w && region.h == src->h;
    bool solid = opaque(src, region);
    // An opaque whole picture (the rink) is scaled from the source itself: no copy, and
    // nothing to premultiply.
    SurfacePtr cur;
    if (!whole || !solid) {
        // Premultiplying works in place, so it is done on a copy; the caller's surface may be
        // scaled again for another size.
        cur = copyRegion(src, region);
        if (!cur) return nullptr;
        if (!solid) premultiply(cur.get());
    }
    SDL_Surface* from = cur ? cur.get() : src;
    // Bilinear filtering blends only neighbouring pixels, so a larger jump would skip some. From
    // 1000 to 100 the widths are 500, 250, 125 and then 100. Each axis halves on its own and never
    // falls below its target.
    while (from->w > 2 * w || from->h > 2 * h) {
        int nw = from->w > 2 * w ? from->w / 2 : from->w;
        int nh = from->h > 2 * h ? from->h / 2 : from->h;
        // The old surface is released only after stretch has finished reading it through `from`,
        // which then has to move to the new one.
        cur = stretch(from, nw, nh);
        if (!cur) return nullptr;
        from = cur.get();
    }
    cur = stretch(from, w, h);
    if (cur && !solid) unpremultiply(cur.get());
    return cur;
}

}  // namespace platform
