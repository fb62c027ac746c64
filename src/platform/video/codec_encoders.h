// The export formats that FFmpeg's encoders write: MP4 (H.264, yuv420p, its index at the
// front so that it plays while it loads), WebM (VP9) and PNG (one picture).
#pragma once

#include <memory>
#include <string>

#include "export/video_output.h"

namespace platform {

std::unique_ptr<exporting::Encoder> newCodecEncoder(const exporting::VideoSettings& video, const std::string& path,
                                                    bool replace, model::Result<>& status);

}  // namespace platform
