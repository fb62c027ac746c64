// The export's tools in a browser: the frames drawn off screen and GIFs written as on the
// desktop, PNG stills through SDL_image; no FFmpeg, so no MP4 or WebM. No threads either: an
// export runs in steps on the app's loop. A file written whole is handed to the coach as a
// download (or the system's share sheet).
#pragma once

#include "platform/video/offscreen_video_tools.h"

namespace web {

class WebVideoTools : public platform::OffscreenVideoTools {
public:
    explicit WebVideoTools(std::string assetsDir);
    [[nodiscard]] bool writes(exporting::Format format) const override;
    [[nodiscard]] bool threads() const override { return false; }
    std::unique_ptr<exporting::Encoder> encoder(const exporting::VideoSettings& settings, const std::string& path,
                                                bool replace, model::Result<>& status) override;
};

}  // namespace web
