// What the window asks of the platform it runs on besides SDL: the network, the export's
// tools and play sheet, the clipboard and the device. The desktop's are in desktop_parts.cpp (libcurl,
// FFmpeg, SDL's clipboard), the browser's in platform/web.
#pragma once

#include <memory>
#include <string>

#include "engine/clipboard.h"
#include "engine/runtime.h"
#include "export/exports.h"
#include "export/video_output.h"
#include "platform/window/window_device.h"
#include "services/http.h"

namespace desktop {

std::unique_ptr<services::Http> makeHttp(engine::Runtime& runtime);
std::unique_ptr<exporting::VideoTools> makeVideoTools(const std::string& assetsDir);
// None where there is no PDF writer (the browser): the Export window then offers no sheet.
exporting::SheetWriter sheetWriter();
std::unique_ptr<engine::Clipboard> makeClipboard();
// `pixelWidth` x `pixelHeight`: the window's pixel size in portrait axes.
std::unique_ptr<WindowDevice> makeDevice(int pixelWidth, int pixelHeight, const std::string& assetsDir);

}  // namespace desktop
