#include "engine/content_area.h"

#include <algorithm>
#include <cmath>

namespace engine {

// r = pixelHeight / pixelWidth, compared and rounded in whole numbers so that 4:3 gives
// exactly 768 and not 769.
ContentArea contentAreaFor(int pixelWidth, int pixelHeight) {
    ContentArea a;
    a.pixelWidth = std::max(1, pixelWidth);
    a.pixelHeight = std::max(1, pixelHeight);
    long pw = a.pixelWidth, ph = a.pixelHeight;
    bool above = 2 * ph > 3 * pw;  // r > 1.5
    bool below = 2 * ph < 3 * pw;  // r < 1.5
    a.portraitWidth = above ? 640 : int((1024 * pw + ph - 1) / ph);
    a.portraitHeight = below ? 1024 : int((640 * ph + pw - 1) / pw);
    a.screenWidth = a.portraitHeight;
    a.screenHeight = a.portraitWidth;
    a.scale = std::min(double(pw) / a.portraitWidth, double(ph) / a.portraitHeight);
    // In landscape the long pixel side is the width.
    a.originX = -(ph / a.scale - a.screenWidth) / 2;
    a.originY = -(pw / a.scale - a.screenHeight) / 2;
    return a;
}

PhysicalSize physicalScreenSize(const ContentArea& a) {
    double unitsPerPixel = 1 / a.scale;
    return {int(std::lround((a.screenWidth - 2 * a.originX) / unitsPerPixel)),
            int(std::lround((a.screenHeight - 2 * a.originY) / unitsPerPixel))};
}

}  // namespace engine
