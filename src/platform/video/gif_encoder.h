// The GIF export: one palette made for the clip from pictures spread over it; then each frame
// carries only the rectangle that changed since the frame before, its unchanged pixels
// transparent, mapped to the palette with an ordered dither.
#pragma once

#include <memory>

#include "export/video_output.h"
#include "platform/video/pending_file.h"

namespace platform {

std::unique_ptr<exporting::Encoder> newGifEncoder(std::unique_ptr<PendingFile> file,
                                                  const exporting::VideoSettings& video);

}  // namespace platform
