// The export's tools on this platform: frames drawn by the app's renderer off screen, GIFs
// written by our own encoder, and the other formats by the codec encoders given (FFmpeg's,
// linked in or loaded when first asked for).
#pragma once

#include <memory>
#include <string>

#include "export/video_output.h"

namespace platform {

// Makes the encoder of an MP4, WebM or PNG file, as newCodecEncoder does.
using CodecEncoderMaker = std::unique_ptr<exporting::Encoder> (*)(const exporting::VideoSettings& video,
                                                                  const std::string& path, bool replace,
                                                                  model::Result<>& status);

class OffscreenVideoTools : public exporting::VideoTools {
public:
    OffscreenVideoTools(std::string assetsDir, CodecEncoderMaker codecs)
        : assetsDir_(std::move(assetsDir)), codecs_(codecs) {}
    std::unique_ptr<exporting::FrameDrawer> drawer(const exporting::VideoSettings& settings) override;
    std::unique_ptr<exporting::Encoder> encoder(const exporting::VideoSettings& settings, const std::string& path,
                                                bool replace, model::Result<>& status) override;

private:
    std::string assetsDir_;
    CodecEncoderMaker codecs_;
};

}  // namespace platform
