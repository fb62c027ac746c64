/*
 * Draws a scene into an ARGB surface in memory with SDL's software renderer, to be read back as a
 * PNG file or as raw pixels. The surface, the SDL renderer and the scene renderer are made in that
 * order, each left null when one before it failed; draw then does nothing, and savePng reports a
 * missing SDL renderer.
 */
#include <SDL.h>

#include <algorithm>

#include "platform/render/png_capture.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_ptr.h"

namespace platform {

namespace {

// The content area drawn at `width` pixels across, with no letterbox.
engine::ContentArea scaledTo(engine::ContentArea area, int width, int height) {
    // The width alone sets the scale: 320 content units across 640 pixels give 2, whatever the
    // height.
    area.scale = double(width) / std::max(1, area.screenWidth);
    area.originX = area.originY = 0;
    area.pixelWidth = height;
    area.pixelHeight = width;
    return area;
}

}  // namespace

struct OffscreenScreen::Impl {
    Impl(std::string assetsDir, const engine::ContentArea& area, int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888)),
          sdl(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr),
          renderer(sdl ? std::make_unique<Renderer>(sdl.get(), std::move(assetsDir), scaledTo(area, width, height))
                       : nullptr) {}

    // Members are destroyed in reverse order, so the surface outlives the SDL renderer that draws
    // into its pixels.
    SurfacePtr surface;
    RendererPtr sdl;
    std::unique_ptr<Renderer> renderer;  // destroyed before the SDL renderer it draws with
};

OffscreenScreen::OffscreenScreen(std::string assetsDir, const engine::ContentArea& area)
    : OffscreenScreen(std::move(assetsDir), area, area.screenWidth, area.screenHeight) {}

OffscreenScreen::OffscreenScreen(std::string assetsDir, const engine::ContentArea& area, int pixelWidth, int pixelHeight)
    : impl_(std::make_unique<Impl>(std::move(assetsDir), area, pixelWidth, pixelHeight)) {}

OffscreenScreen::~OffscreenScreen() = default;

void OffscreenScreen::draw(const engine::Group& root) {
    if (!impl_->renderer) return;
    impl_->renderer->draw(root);
    // SDL may hold drawing commands back; presenting runs them, so the surface is complete before
    // its pixels are read.
    SDL_RenderPresent(impl_->sdl.get());
}

model::Result<> OffscreenScreen::savePng(const std::string& path) const {
    if (!impl_->sdl) return {"could not draw " + path + ": there is no screen"};
    return saveRendererPng(impl_->sdl.get(), {0, 0, impl_->surface->w, impl_->surface->h}, path);
}

OffscreenScreen::Pixels OffscreenScreen::pixels() const {
    const SDL_Surface* s = impl_->surface.get();
    if (!s) return {};
    return {s->w, s->h, s->pitch, s->pixels};
}

}  // namespace platform
