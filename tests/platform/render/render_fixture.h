// Drawing scene graphs with the real renderer into a software surface and reading pixels back.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/display.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_ptr.h"
#include "services/screen_metrics.h"

namespace render_testing {

struct Rgba {
    int r, g, b, a;
};

inline engine::ContentArea area(int screenWidth, int screenHeight, double scale = 1, double originX = 0,
                             double originY = 0) {
    engine::ContentArea a;
    a.screenWidth = a.portraitHeight = screenWidth;
    a.screenHeight = a.portraitWidth = screenHeight;
    a.scale = scale;
    a.originX = originX;
    a.originY = originY;
    return a;
}

inline Rgba pixelOf(SDL_Surface* s, int x, int y) {
    Uint32 p = 0;
    std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// A software renderer on a w x h pixel surface, drawing the content area `a`.
class Canvas {
public:
    Canvas(int w, int h, const engine::ContentArea& a, const std::string& assetsDir = KORVALO_BUILD_DIR "/assets")
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
          renderer_(std::make_unique<platform::Renderer>(sdl_.get(), assetsDir, a)) {}
    ~Canvas() { renderer_.reset(); }

    void draw() {
        renderer_->draw(root);
        SDL_RenderPresent(sdl_.get());
    }
    Rgba at(int x, int y) const { return pixelOf(surface_.get(), x, y); }
    bool inked(int x, int y) const {
        Rgba p = at(x, y);
        return p.r + p.g + p.b > 60;
    }
    // Columns (or rows) along a scan line that are inked.
    int inkedInColumn(int x, int y0, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y) n += inked(x, y);
        return n;
    }
    int inkedInRow(int y, int x0, int x1) const {
        int n = 0;
        for (int x = x0; x <= x1; ++x) n += inked(x, y);
        return n;
    }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    engine::Group root;

private:
    platform::SurfacePtr surface_;
    platform::RendererPtr sdl_;
    std::unique_ptr<platform::Renderer> renderer_;
};

inline bool near(const Rgba& p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// Writes a w x h PNG whose pixel (x, y) is color(x, y) as 0xAARRGGBB.
template <class F>
inline void writePng(const std::string& path, int w, int h, F color) {
    platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 c = color(x, y);
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &c, 4);
        }
    IMG_SavePNG(s.get(), path.c_str());
}

}  // namespace render_testing
