#include "platform/web/web_device.h"

#include <emscripten/emscripten.h>

namespace web {

void offerFile(const std::string& path, const std::string& mimeType) {
    EM_ASM({ Module.korvaloOffer(UTF8ToString($0), UTF8ToString($1)); }, path.c_str(), mimeType.c_str());
}

model::Result<> WebDevice::captureScreen(const std::string& pngPath) {
    model::Result<> saved = WindowDevice::captureScreen(pngPath);
    if (saved.ok()) offerFile(pngPath, "image/png");
    return saved;
}

void WebDevice::openURL(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

// A tab cannot close itself: the page says the app has ended and offers to start it again.
void WebDevice::requestExit() {
    WindowDevice::requestExit();
    EM_ASM({ Module.korvaloEnded(); });
}

}  // namespace web
