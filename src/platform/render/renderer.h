// Draws the engine's scene graph with SDL_Renderer, in the window and off screen alike.
#pragma once

#include <memory>
#include <string>

#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/content_area.h"
#include "storage/write_failure.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// The pixel size at which text of `size` content units is drawn at `scale`.
int textPixelSize(double size, double scale);

// Text metrics from the real fonts (SDL_ttf), in content units, measured at the pixel size the
// text is drawn at on a screen of `scale` pixels per content unit.
class TtfMetrics : public engine::FontMetrics {
public:
    explicit TtfMetrics(std::string assetsDir, double scale = 1);
    ~TtfMetrics() override;
    engine::TextSize measure(const std::string& font, double size, const std::string& text) const override;
    // Text laid out from now on is measured at the new scale (a window that was resized).
    void setScale(double scale);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Renderer {
public:
    // Draws into `sdl` (not owned). Content units map to pixels by area.scale, letterboxed.
    Renderer(SDL_Renderer* sdl, std::string assetsDir, const engine::ContentArea& area);
    ~Renderer();
    // Clears to the letterbox colour and draws the tree; does not present.
    void draw(const engine::Group& root);
    // Draws the tree only when its picture differs from the one drawn last (or the area
    // changed, or invalidate() was called); returns whether it drew.
    [[nodiscard]] bool drawIfChanged(const engine::Group& root);
    // The same content letterboxed into other pixels (a resized window).
    void setArea(const engine::ContentArea& area);
    // The next drawIfChanged draws (the window's pixels were lost).
    void invalidate();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A software-rendered screen of the content area's landscape size: the driver's `shot`, Take
// Photo in the driver, the frames of an export, and tests. Needs no display.
class OffscreenScreen {
public:
    // One pixel per content unit.
    OffscreenScreen(std::string assetsDir, const engine::ContentArea& area);
    // The content scaled evenly to `pixelWidth`, into `pixelWidth` x `pixelHeight` pixels.
    OffscreenScreen(std::string assetsDir, const engine::ContentArea& area, int pixelWidth, int pixelHeight);
    ~OffscreenScreen();
    void draw(const engine::Group& root);
    model::Result<> savePng(const std::string& path) const;

    // What the last draw left: rows of 4-byte pixels, blue, green, red, alpha in memory.
    struct Pixels {
        int width = 0, height = 0, pitch = 0;
        const void* data = nullptr;
    };
    Pixels pixels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
