/*
 * Works out how content units map to window pixels, and from that the pixel rectangle the content
 * covers.
 */
#include "platform/window/letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

engine::ContentArea letterbox(const engine::ContentArea& content, const Size& pixels) {
    engine::ContentArea a = content;
    // A zero-sized window must not give scale 0, the divisor below.
    int w = std::max(1, pixels.width), h = std::max(1, pixels.height);
    a.pixelWidth = std::min(w, h);
    a.pixelHeight = std::max(w, h);
    a.scale = std::min(double(w) / a.screenWidth, double(h) / a.screenHeight);
    // Content of 100 x 200 in 400 x 400 pixels: scale 2, originX -(200 - 100) / 2 = -50, so a
    // 100-pixel bar on each side.
    a.originX = -(w / a.scale - a.screenWidth) / 2;
    a.originY = -(h / a.scale - a.screenHeight) / 2;
    return a;
}

PixelRect contentPixels(const engine::ContentArea& a) {
    return {int(std::lround(-a.originX * a.scale)), int(std::lround(-a.originY * a.scale)),
            int(std::lround(a.screenWidth * a.scale)), int(std::lround(a.screenHeight * a.scale))};
}

}  // namespace desktop
