// The FFmpeg encoders of the export formats: MP4 (H.264, yuv420p, its index at the front so
// that it plays while it loads), WebM (VP9), GIF (looping, over one palette made for the clip,
// each frame carrying only what changed) and PNG (one picture).
#pragma once

#include <memory>
#include <string>

#include "export/video_output.h"

namespace platform {

std::unique_ptr<exporting::Encoder> newEncoder(const exporting::VideoSettings& video, const std::string& path,
                                               bool replace, exporting::Status& status);

}  // namespace platform
