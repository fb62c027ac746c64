/*
 * Takes the context from an unmeasured screen to the splash scene: display settings, theme and
 * kit, backdrop, then the scene definitions. The screen area is worked out first because the
 * tablet test, the kit and the backdrop are all computed from it. A theme that fails to load ends
 * the sequence early, with the display settings already applied and no scene defined.
 */
#include "app/startup.h"

#include <charconv>

#include "app/context.h"
#include "app/splash.h"
#include "view/rink.h"
#include "gui/kit.h"

namespace app {

services::SystemBars systemBarsFor(const std::string& platformName, const std::string& platformVersion) {
    if (platformName != "Android") return services::SystemBars::Unchanged;
    // Three characters hold a one-digit major and minor version: "4.4.2" gives 4.4 and is
    // immersive, "4.3.1" gives 4.3 and is low-profile. A plain "10" is shorter and is taken whole.
    std::string head = platformVersion.substr(0, 3);
    double version = 0;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), version);
    // The number has to use up the whole head: in "4.x" parsing stops before the x, so the version
    // does not count as read.
    bool readsAsNumber = ec == std::errc() && end == head.data() + head.size() && !head.empty();
    return readsAsNumber && version >= 4.4 ? services::SystemBars::Immersive : services::SystemBars::LowProfile;
}

bool isTabletScreen(const engine::ContentArea& area) {
    engine::PhysicalSize p = engine::physicalScreenSize(area);
    return p.width >= 1024 || p.height >= 1024;
}

static void applyDisplaySettings(Context& ctx) {
    ctx.statusBarHidden = true;
    ctx.device.setStatusBarHidden(true);
    ctx.systemBars = systemBarsFor(ctx.device.platformName(), ctx.device.platformVersion());
    if (ctx.systemBars != services::SystemBars::Unchanged) ctx.device.setSystemBars(ctx.systemBars);
    ctx.idleTimerDisabled = true;
    ctx.device.setIdleTimerDisabled(true);
}

static model::Result<> loadGui(Context& ctx) {
    gui::ThemeLoad theme = gui::loadTheme(ctx.device.assetsDir(), "theme_1");
    if (!theme.theme) {
        return {"cannot load the theme theme_1: " + theme.error};
    }
    ctx.kit = std::make_unique<gui::Kit>(ctx.runtime, std::move(*theme.theme),
                                         gui::Screen{double(ctx.screen.area.screenWidth), double(ctx.screen.area.screenHeight), ctx.screen.guiScale()});
    ctx.theme = "theme_1";
    return {};
}

model::Result<> runStartup(Context& ctx, bool debug) {
    ctx.screen.area = engine::contentAreaFor(ctx.device.pixelWidth(), ctx.device.pixelHeight());
    ctx.isDebug = debug;
    applyDisplaySettings(ctx);
    if (isTabletScreen(ctx.screen.area)) ctx.screen.isTablet = true;
    if (model::Result<> gui = loadGui(ctx); !gui.ok()) return gui;
    ctx.debugger.print("Content size: " + std::to_string(ctx.screen.width()) + " x " + std::to_string(ctx.screen.height()));
    engine::PhysicalSize p = engine::physicalScreenSize(ctx.screen.area);
    ctx.debugger.print("Screen size: " + std::to_string(p.width) + " x " + std::to_string(p.height));
    // The origins are negative where there are letterbox bars, so subtracting them twice widens
    // the backdrop: a screenWidth of 480 with an originX of -40 gives 560, still centred at 240.
    const engine::ContentArea& a = ctx.screen.area;
    // Over the whole screen with its letterbox bars.
    view::addBackdrop(ctx.runtime.stage().scenes(), a.screenWidth - 2 * a.originX, a.screenHeight - 2 * a.originY,
                      a.screenWidth / 2.0, a.screenHeight / 2.0);
    defineSplashScene(ctx);
    ctx.runtime.scenes().go("splash", 500);
    return {};
}

}  // namespace app
