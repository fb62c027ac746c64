// The device in a browser tab: the desktop window's device, with a photo handed to the coach
// as a download (or the system's share sheet where the browser has one), since the tab's
// files are out of the coach's reach.
#pragma once

#include "platform/window/window_device.h"

namespace web {

// Offers the file at `path` to the coach under its own name, as `mimeType`.
void offerFile(const std::string& path, const std::string& mimeType);

class WebDevice : public desktop::WindowDevice {
public:
    using WindowDevice::WindowDevice;
    std::string platformName() const override { return "Web"; }
    model::Result<> captureScreen(const std::string& pngPath) override;
    void openURL(const std::string& url) override;
    void requestExit() override;
    [[nodiscard]] bool threads() const override { return false; }
};

}  // namespace web
