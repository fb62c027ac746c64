// The screen the app lays itself out on, in the content area of engine/content_area.h.
#pragma once

#include "engine/content_area.h"
#include "model/rink.h"

namespace services {

// The screen the app lays itself out on: its content area and whether it is a tablet's.
struct Screen {
    engine::ContentArea area;
    bool isTablet = false;
    int width() const { return area.screenWidth; }
    int height() const { return area.screenHeight; }
    double centreX() const { return width() / 2.0; }
    double centreY() const { return height() / 2.0; }
    model::ContentSize size() const { return {double(width()), double(height())}; }
    // Carries places from a play file's rink to this screen's.
    model::RinkMapping fromFile() const { return {model::kFileContent, size()}; }
    // The widgets' scale: tablets show them smaller.
    double guiScale() const { return isTablet ? 1.25 : 1.5; }
};

}  // namespace services
