// The content area: the app's coordinate space, letterboxed into the device's pixels.
#pragma once

namespace engine {

struct ContentArea {
    int pixelWidth = 0, pixelHeight = 0;  // device pixels, portrait axes (short side first)
    int portraitWidth = 0, portraitHeight = 0;  // content units, portrait axes
    int screenWidth = 0, screenHeight = 0;      // content units, landscape (long side wide)
    double scale = 1;  // device pixels per content unit
    // Top-left corner of the whole screen in landscape content coordinates (<= 0 when
    // letterboxed).
    double originX = 0, originY = 0;
};

// The content area for a device of the given pixel size in portrait axes.
ContentArea contentAreaFor(int pixelWidth, int pixelHeight);

// The screen's physical size in pixels read back from the content area (width, height in
// landscape), each taken to the nearest whole number.
struct PhysicalSize {
    int width = 0, height = 0;
};
PhysicalSize physicalScreenSize(const ContentArea& area);

}  // namespace engine
