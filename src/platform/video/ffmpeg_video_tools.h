// The export's tools with FFmpeg's codec encoders linked in: the app, the driver, the server.
#pragma once

#include "platform/video/codec_encoders.h"
#include "platform/video/offscreen_video_tools.h"

namespace platform {

class FfmpegVideoTools : public OffscreenVideoTools {
public:
    explicit FfmpegVideoTools(std::string assetsDir) : OffscreenVideoTools(std::move(assetsDir), newCodecEncoder) {}
};

}  // namespace platform
