/*
 * Answers the app's device requests with SDL and the file system. The constructor settles the
 * folders once, creating the app's own under pictures and videos, and the accessors then return
 * the stored paths. A folder that cannot be made or a link that cannot be opened is logged, and
 * the caller is not told.
 */
#include "platform/window/window_device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/common/paths.h"

namespace desktop {

namespace fs = std::filesystem;

std::string documentsFolder() {
    char* pref = SDL_GetPrefPath("Korvalo", "Korvalo");
    if (!pref) {
        SDL_Log("no preference folder (%s); using the current folder", SDL_GetError());
        return ".";
    }
    std::string dir = pref;
    SDL_free(pref);
    // SDL ends the path with a separator; it is dropped here, but a path of "/" alone is kept.
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

namespace {

// The app's folder in one of the user's folders (pictures, videos), created when missing.
std::string appFolderIn(const std::string& variable, const std::string& name, const std::string& fallbackParent) {
    std::string user = platform::userDirectory(variable, name);
    fs::path dir = fs::path(user.empty() ? fallbackParent : user) / "Korvalo";
    // With an error_code a failure does not throw: it is logged, and the path is returned even
    // though the folder may not exist.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) SDL_Log("cannot create %s: %s", dir.c_str(), ec.message().c_str());
    return dir.string();
}

}  // namespace

// Members are initialised in the order of their declaration, so documentsDir_ must stay declared
// ahead of picturesDir_ and videosDir_, which take it as their fallback parent.
WindowDevice::WindowDevice(int pixelWidth, int pixelHeight, std::string assetsDir)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      documentsDir_(documentsFolder()),
      picturesDir_(appFolderIn("XDG_PICTURES_DIR", "Pictures", documentsDir_)),
      videosDir_(appFolderIn("XDG_VIDEOS_DIR", "Videos", documentsDir_)),
      assetsDir_(std::move(assetsDir)) {}

std::string WindowDevice::platformName() const { return SDL_GetPlatform(); }

void WindowDevice::setIdleTimerDisabled(bool disabled) {
    idleTimerDisabled = disabled;
    if (disabled)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void WindowDevice::openURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) SDL_Log("cannot open %s: %s", url.c_str(), SDL_GetError());
}

// A desktop has no store popup of its own: the app's store page opens in the browser.
void WindowDevice::showRatingPopup(const std::vector<std::string>&) { openURL(KORVALO_STORE_URL); }

// std::endl also flushes, so each line is out before the call returns.
void WindowDevice::writeConsole(const std::string& line) { std::cout << line << std::endl; }

}  // namespace desktop
