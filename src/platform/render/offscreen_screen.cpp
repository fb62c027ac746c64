#include <SDL.h>

#include <algorithm>

#include "platform/render/png_capture.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_ptr.h"

namespace platform {

namespace {

// The content area drawn at one pixel per content unit, with no letterbox.
app::ContentArea unscaled(app::ContentArea area) {
    area.scale = 1;
    area.originX = area.originY = 0;
    area.pixelWidth = area.screenHeight;
    area.pixelHeight = area.screenWidth;
    return area;
}

}  // namespace

struct OffscreenScreen::Impl {
    Impl(std::string assetsDir, const app::ContentArea& area)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, area.screenWidth), std::max(1, area.screenHeight), 32,
                                                 SDL_PIXELFORMAT_ARGB8888)),
          sdl(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr),
          renderer(sdl ? std::make_unique<Renderer>(sdl.get(), std::move(assetsDir), unscaled(area)) : nullptr) {}

    SurfacePtr surface;
    RendererPtr sdl;
    std::unique_ptr<Renderer> renderer;  // destroyed before the SDL renderer it draws with
};

OffscreenScreen::OffscreenScreen(std::string assetsDir, const app::ContentArea& area)
    : impl_(std::make_unique<Impl>(std::move(assetsDir), area)) {}

OffscreenScreen::~OffscreenScreen() = default;

void OffscreenScreen::draw(const engine::Group& root) {
    if (!impl_->renderer) return;
    impl_->renderer->draw(root);
    SDL_RenderPresent(impl_->sdl.get());
}

bool OffscreenScreen::savePng(const std::string& path) const {
    if (!impl_->sdl) return false;
    return saveRendererPng(impl_->sdl.get(), {0, 0, impl_->surface->w, impl_->surface->h}, path);
}

}  // namespace platform
