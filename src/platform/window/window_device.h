// The device as the desktop window is: SDL's platform, the window's pixels, the user's folders.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/device.h"

namespace desktop {

// SDL's per-user preference folder, where the documents live (created by SDL).
std::string documentsFolder();

class WindowDevice : public services::Device {
public:
    // `pixelWidth` x `pixelHeight`: the window's pixel size in portrait axes.
    WindowDevice(int pixelWidth, int pixelHeight, std::string assetsDir);

    std::string platformName() const override;
    std::string platformVersion() const override { return {}; }
    int pixelWidth() const override { return pixelWidth_; }
    int pixelHeight() const override { return pixelHeight_; }

    // A desktop window has no status bar or system bars: these only record the request.
    void setStatusBarHidden(bool hidden) override { statusBarHidden = hidden; }
    void setIdleTimerDisabled(bool disabled) override;
    void setSystemBars(services::SystemBars bars) override { systemBars = bars; }
    void requestExit() override { exitRequested = true; }

    std::string documentsDir() const override { return documentsDir_; }
    std::string picturesDir() const override { return picturesDir_; }
    std::string videosDir() const override { return videosDir_; }
    std::string assetsDir() const override { return assetsDir_; }

    void openURL(const std::string& url) override;
    void showRatingPopup(const std::vector<std::string>& stores) override;
    model::Result<> captureScreen(const std::string& pngPath) override {
        return capture ? capture(pngPath) : model::Result<>{"could not capture " + pngPath + ": no screen"};
    }
    void writeConsole(const std::string& line) override;

    bool statusBarHidden = false;
    bool idleTimerDisabled = false;
    services::SystemBars systemBars = services::SystemBars::Unchanged;
    bool exitRequested = false;
    std::function<model::Result<>(const std::string&)> capture;  // set by the loop: draws the screen into a PNG

private:
    int pixelWidth_, pixelHeight_;
    std::string documentsDir_, picturesDir_, videosDir_, assetsDir_;
};

}  // namespace desktop
