// The export's tools on this platform: frames drawn by the app's renderer off screen, files
// written by FFmpeg's encoders.
#pragma once

#include <string>

#include "export/video_output.h"

namespace platform {

class FfmpegVideoTools : public exporting::VideoTools {
public:
    explicit FfmpegVideoTools(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    std::unique_ptr<exporting::FrameDrawer> drawer(const exporting::VideoSettings& settings) override;
    std::unique_ptr<exporting::Encoder> encoder(const exporting::VideoSettings& settings, const std::string& path,
                                                bool replace, exporting::Status& status) override;

private:
    std::string assetsDir_;
};

}  // namespace platform
