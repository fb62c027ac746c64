#include "app/startup.h"

#include <charconv>

#include "app/context.h"
#include "app/splash.h"
#include "editor/rink.h"
#include "gui/kit.h"

namespace app {

services::SystemBars systemBarsFor(const std::string& platformName, const std::string& platformVersion) {
    if (platformName != "Android") return services::SystemBars::Unchanged;
    std::string head = platformVersion.substr(0, 3);
    double version = 0;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), version);
    bool readsAsNumber = ec == std::errc() && end == head.data() + head.size() && !head.empty();
    return readsAsNumber && version >= 4.4 ? services::SystemBars::Immersive : services::SystemBars::LowProfile;
}

bool isTabletScreen(const services::ContentArea& area) {
    services::PhysicalSize p = services::physicalScreenSize(area);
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

static bool loadGui(Context& ctx, std::string& error) {
    gui::ThemeLoad theme = gui::loadTheme(ctx.device.assetsDir(), "theme_1");
    if (!theme.theme) {
        error = "cannot load the theme theme_1: " + theme.error;
        return false;
    }
    ctx.kit = std::make_unique<gui::Kit>(ctx.runtime, std::move(*theme.theme),
                                         gui::Screen{double(ctx.screen.area.screenWidth), double(ctx.screen.area.screenHeight), ctx.screen.guiScale()});
    ctx.theme = "theme_1";
    return true;
}

bool runStartup(Context& ctx, bool debug, std::string& error) {
    ctx.screen.area = services::contentAreaFor(ctx.device.pixelWidth(), ctx.device.pixelHeight());
    ctx.isDebug = debug;
    applyDisplaySettings(ctx);
    if (isTabletScreen(ctx.screen.area)) ctx.screen.isTablet = true;
    if (!loadGui(ctx, error)) return false;
    ctx.debugger.print("Content size: " + std::to_string(ctx.screen.width()) + " x " + std::to_string(ctx.screen.height()));
    services::PhysicalSize p = services::physicalScreenSize(ctx.screen.area);
    ctx.debugger.print("Screen size: " + std::to_string(p.width) + " x " + std::to_string(p.height));
    editor::addBackdrop(ctx.runtime, ctx.screen.area);
    defineSplashScene(ctx);
    ctx.runtime.scenes().go("splash", 500);
    return true;
}

}  // namespace app
