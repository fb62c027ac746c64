// The browser's parts of the window: fetch for HTTP, the export without FFmpeg or threads, the
// page's clipboard and downloads.
#include "platform/web/fetch_http.h"
#include "platform/web/web_clipboard.h"
#include "platform/web/web_device.h"
#include "platform/web/web_video_tools.h"
#include "platform/window/platform_parts.h"

namespace desktop {

std::unique_ptr<services::Http> makeHttp(engine::Runtime& runtime) { return std::make_unique<web::FetchHttp>(runtime); }

std::unique_ptr<exporting::VideoTools> makeVideoTools(const std::string& assetsDir) {
    return std::make_unique<web::WebVideoTools>(assetsDir);
}

exporting::SheetWriter sheetWriter() { return {}; }

std::unique_ptr<engine::Clipboard> makeClipboard() { return std::make_unique<web::WebClipboard>(); }

std::unique_ptr<WindowDevice> makeDevice(int pixelWidth, int pixelHeight, const std::string& assetsDir) {
    return std::make_unique<web::WebDevice>(pixelWidth, pixelHeight, assetsDir);
}

}  // namespace desktop
