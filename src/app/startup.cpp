#include "app/startup.h"

#include <charconv>

#include "app/context.h"
#include "app/splash.h"
#include "gui/kit.h"

namespace app {

SystemBars systemBarsFor(const std::string& platformName, const std::string& platformVersion) {
    if (platformName != "Android") return SystemBars::Unchanged;
    std::string head = platformVersion.substr(0, 3);
    double version = 0;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), version);
    bool readsAsNumber = ec == std::errc() && end == head.data() + head.size() && !head.empty();
    return readsAsNumber && version >= 4.4 ? SystemBars::Immersive : SystemBars::LowProfile;
}

bool isTabletScreen(const ContentArea& area) {
    PhysicalSize p = physicalScreenSize(area);
    return p.width >= 1024 || p.height >= 1024;
}

static void applyDisplaySettings(Context& ctx) {
    ctx.statusBarHidden = true;
    ctx.device.setStatusBarHidden(true);
    ctx.systemBars = systemBarsFor(ctx.device.platformName(), ctx.device.platformVersion());
    if (ctx.systemBars != SystemBars::Unchanged) ctx.device.setSystemBars(ctx.systemBars);
    ctx.idleTimerDisabled = true;
    ctx.device.setIdleTimerDisabled(true);
}

static bool loadGui(Context& ctx, std::string& error) {
    gui::ThemeLoad theme = gui::loadTheme(ctx.device.assetsDir(), "theme_1");
    if (!theme.theme) {
        error = "cannot load the theme theme_1: " + theme.error;
        return false;
    }
    ctx.GUI = std::make_unique<gui::Kit>(ctx.runtime, std::move(*theme.theme),
                                         gui::Screen{double(ctx.area.screenWidth), double(ctx.area.screenHeight), ctx.GUIScale});
    ctx.theme = "theme_1";
    return true;
}

void addBackdrop(Context& ctx) {
    const ContentArea& a = ctx.area;
    auto* back = ctx.runtime.stage().scenes().add<engine::Rect>(a.screenWidth - 2 * a.originX, a.screenHeight - 2 * a.originY);
    back->name = "backdrop";
    back->x = a.screenWidth / 2.0;
    back->y = a.screenHeight / 2.0;
    back->fill = {28 / 255.f, 36 / 255.f, 48 / 255.f, 1};
    back->toBack();
}

bool runStartup(Context& ctx, bool debug, std::string& error) {
    ctx.area = contentAreaFor(ctx.device.pixelWidth(), ctx.device.pixelHeight());
    ctx.isDebug = debug;
    applyDisplaySettings(ctx);
    if (isTabletScreen(ctx.area)) ctx.isTablet = true;
    ctx.GUIScale = ctx.isTablet ? 1.25 : 1.5;
    if (!loadGui(ctx, error)) return false;
    ctx.screenWidth = ctx.area.screenWidth;
    ctx.screenHeight = ctx.area.screenHeight;
    ctx.xCoord50 = ctx.screenWidth / 2.0;
    ctx.yCoord50 = ctx.screenHeight / 2.0;
    ctx.debugger.print("Content size: " + std::to_string(ctx.screenWidth) + " x " + std::to_string(ctx.screenHeight));
    PhysicalSize p = physicalScreenSize(ctx.area);
    ctx.debugger.print("Screen size: " + std::to_string(p.width) + " x " + std::to_string(p.height));
    addBackdrop(ctx);
    defineSplashScene(ctx);
    ctx.runtime.scenes().go("splash", 500);
    return true;
}

}  // namespace app
