// What the app asks of the device. The window and the driver each implement it.
#pragma once

#include <string>
#include <vector>

#include "storage/write_failure.h"

namespace services {

enum class SystemBars { Unchanged, Immersive, LowProfile };

class Device {
public:
    virtual ~Device() = default;

    virtual std::string platformName() const = 0;     // "Android", "iPhone OS", "Linux" ...
    virtual std::string platformVersion() const = 0;  // "4.4.2", "10", or empty
    virtual int pixelWidth() const = 0;   // portrait axes: the short side
    virtual int pixelHeight() const = 0;  // the long side

    virtual void setStatusBarHidden(bool hidden) = 0;
    virtual void setIdleTimerDisabled(bool disabled) = 0;
    virtual void setSystemBars(SystemBars bars) = 0;
    virtual void requestExit() = 0;

    virtual std::string documentsDir() const = 0;
    virtual std::string picturesDir() const = 0;
    // Where exported videos and GIFs go.
    virtual std::string videosDir() const = 0;
    virtual std::string assetsDir() const = 0;

    virtual void openURL(const std::string& url) = 0;
    virtual void showRatingPopup(const std::vector<std::string>& stores) = 0;
    // Captures what the screen shows now into a PNG file.
    virtual model::Result<> captureScreen(const std::string& pngPath) = 0;

    virtual void writeConsole(const std::string& line) = 0;
    // Whether the app may run threads of its own (a browser tab's may not).
    [[nodiscard]] virtual bool threads() const { return true; }
};

}  // namespace services
