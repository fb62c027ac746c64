// A device for in-process tests: fixed pixel size and platform, files in a temporary
// documents directory, and a record of what the app asked of it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/fonts.h"
#include "services/device.h"
#include "support/temp_dir.h"

namespace testing_support {

// Answers the app's questions about the device from public fields that a test can set, and keeps
// what the app asks for where a test can read it. Opened URLs, rating popups, console lines and
// the exit request are only recorded, while the calls for the status bar, idle timer and system
// bars do nothing. FixedMetrics goes with it and works out text sizes by arithmetic, so that they
// do not depend on installed fonts.
class TestDevice : public services::Device {
public:
    std::string platform = "Linux", version;
    int pw = 768, ph = 1024;
    TempDir docs, pictures, videos;
    std::vector<std::string> console, urls;
    std::vector<std::vector<std::string>> ratingPopups;
    bool exitRequested = false;
    bool captureWorks = true;

    std::string platformName() const override { return platform; }
    std::string platformVersion() const override { return version; }
    int pixelWidth() const override { return pw; }
    int pixelHeight() const override { return ph; }
    void setStatusBarHidden(bool) override {}
    void setIdleTimerDisabled(bool) override {}
    void setSystemBars(services::SystemBars) override {}
    void requestExit() override { exitRequested = true; }
    std::string documentsDir() const override { return docs.str(); }
    std::string picturesDir() const override { return pictures.str(); }
    std::string videosDir() const override { return videos.str(); }
    std::string assetsDir() const override { return KORVALO_BUILD_DIR "/assets"; }
    void openURL(const std::string& url) override { urls.push_back(url); }
    void showRatingPopup(const std::vector<std::string>& stores) override { ratingPopups.push_back(stores); }
    // Writes no picture in either case, so a test must not look for a file at path. Setting
    // captureWorks to false gives an error such as "could not write a.png: test".
    model::Result<> captureScreen(const std::string& path) override {
        return captureWorks ? model::Result<>{} : model::Result<>{"could not write " + path + ": test"};
    }
    void writeConsole(const std::string& line) override { console.push_back(line); }
};

// Text metrics without fonts: every character is 0.6 of the size wide.
class FixedMetrics : public engine::FontMetrics {
public:
    engine::TextSize measure(const std::string&, double size, const std::string& text) const override {
        // Counts UTF-8 characters by skipping continuation bytes: "é" is C3 A9 and counts once.
        int chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++chars;
        // "Café" at size 10 is 4 characters, so 24 wide and 12 high. An empty text is 0 wide but
        // still 12 high.
        return {0.6 * size * chars, 1.2 * size};
    }
};

}  // namespace testing_support
