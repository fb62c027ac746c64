/*
 * Picks the desktop classes behind the window's platform factories, so callers need only
 * platform_parts.h and another platform can link its own set. The factories that build objects
 * pass ownership to the caller; sheetWriter hands back a function to call instead.
 */
#include "platform/export/play_sheet.h"
#include "platform/net/curl_http.h"
#include "platform/video/ffmpeg_video_tools.h"
#include "platform/window/platform_parts.h"
#include "platform/window/sdl_clipboard.h"

namespace desktop {

std::unique_ptr<services::Http> makeHttp(engine::Runtime& runtime) {
    return std::make_unique<platform::CurlHttp>(runtime);
}

std::unique_ptr<exporting::VideoTools> makeVideoTools(const std::string& assetsDir) {
    return std::make_unique<platform::FfmpegVideoTools>(assetsDir);
}

exporting::SheetWriter sheetWriter() { return platform::writeAppPlaySheet; }

std::unique_ptr<engine::Clipboard> makeClipboard() { return std::make_unique<SdlClipboard>(); }

std::unique_ptr<WindowDevice> makeDevice(int pixelWidth, int pixelHeight, const std::string& assetsDir) {
    return std::make_unique<WindowDevice>(pixelWidth, pixelHeight, assetsDir);
}

}  // namespace desktop
