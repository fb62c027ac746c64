// The device as the driver plays it: a pixel size and platform from the command line, the
// documents and photos folders, and a record of what the app asked of the system.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/device.h"

namespace sim {

struct DeviceSettings {
    int pixelWidth = 768, pixelHeight = 1024;
    std::string platform = "Linux";
    std::string platformVersion;
    std::string docsDir, photosDir, videosDir, assetsDir;
};

class SimDevice : public services::Device {
public:
    explicit SimDevice(DeviceSettings settings) : s_(std::move(settings)) {}

    std::string platformName() const override { return s_.platform; }
    std::string platformVersion() const override { return s_.platformVersion; }
    int pixelWidth() const override { return s_.pixelWidth; }
    int pixelHeight() const override { return s_.pixelHeight; }
    void setStatusBarHidden(bool) override {}
    void setIdleTimerDisabled(bool) override {}
    void setSystemBars(services::SystemBars) override {}
    void requestExit() override { exitRequested = true; }
    std::string documentsDir() const override { return s_.docsDir; }
    std::string picturesDir() const override { return s_.photosDir; }
    std::string videosDir() const override { return s_.videosDir; }
    std::string assetsDir() const override { return s_.assetsDir; }
    void openURL(const std::string& url) override { urls.push_back(url); }
    void showRatingPopup(const std::vector<std::string>& stores) override {
        ratingPopup = stores;
        ratingPopupShown = true;
    }
    model::Result<> captureScreen(const std::string& pngPath) override {
        return capture ? capture(pngPath) : model::Result<>{"could not capture " + pngPath + ": no screen"};
    }
    void writeConsole(const std::string& line) override { console.push_back(line); }

    bool exitRequested = false;
    std::vector<std::string> urls, console;
    std::vector<std::string> ratingPopup;
    bool ratingPopupShown = false;
    std::function<model::Result<>(const std::string&)> capture;  // set by the driver: draws the screen to PNG

private:
    DeviceSettings s_;
};

}  // namespace sim
