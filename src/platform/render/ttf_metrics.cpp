/*
 * Measures a line of text with the font opened at the pixel size it is drawn at, then divides by
 * the scale to get back to content units.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/asset_path.h"
#include "platform/render/font_cache.h"
#include "platform/render/renderer.h"

namespace platform {

struct TtfMetrics::Impl {
    // A scale of 0 or less becomes 1, since measure divides by it.
    Impl(std::string dir, double s) : assetsDir(std::move(dir)), scale(s > 0 ? s : 1) {}
    std::string assetsDir;
    double scale;
    FontCache fonts;
};

TtfMetrics::TtfMetrics(std::string assetsDir, double scale)
    : impl_(std::make_unique<Impl>(std::move(assetsDir), scale)) {}

TtfMetrics::~TtfMetrics() = default;

void TtfMetrics::setScale(double scale) { impl_->scale = scale > 0 ? scale : 1; }

// Measured at the pixel size the renderer draws the text at, so laid-out text fits as drawn.
engine::TextSize TtfMetrics::measure(const std::string& font, double size, const std::string& text) const {
    int pixels = textPixelSize(size, impl_->scale);
    TTF_Font* f = impl_->fonts.get(assetPath(impl_->assetsDir, font), pixels);
    if (!f) return {};
    // Empty text keeps this height with width 0, so a blank line still takes up room.
    int w = 0, h = TTF_FontHeight(f);
    if (!text.empty() && TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
    // At scale 1.5, size 12 is measured at 18 pixels, and a width of 90 pixels comes back as 60.
    return {w / impl_->scale, h / impl_->scale};
}

// Size 0.3 at scale 1 would round to 0, so 1 is the smallest result.
int textPixelSize(double size, double scale) { return std::max(1, int(std::lround(size * scale))); }

}  // namespace platform
