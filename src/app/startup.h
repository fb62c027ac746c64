// Start-up: the device's display, the tablet rule and GUI scale, the layout values.
#pragma once

#include <string>

#include "model/result.h"
#include "services/device.h"
#include "services/screen_metrics.h"

namespace app {

struct Context;

// The system-bar mode for a platform: on Android, 4.4 or above is immersive, below (or a
// version whose first three characters do not read as a number) low-profile.
services::SystemBars systemBarsFor(const std::string& platformName, const std::string& platformVersion);

// True when the screen has 1024 or more physical pixels along either axis.
[[nodiscard]] bool isTabletScreen(const engine::ContentArea& area);

// Behind every scene, the whole screen (letterbox bars too) in the colour around the rink.

// Runs the start-up sequence and goes to the splash scene. Fails, with the reason, only
// when the app's installation is broken (its theme cannot be read).
model::Result<> runStartup(Context& ctx, bool debug);

}  // namespace app
