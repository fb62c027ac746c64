// Previews cut to the rink: the export draws the app's whole 1024 x 768 content area, and a
// link preview shows the rink with a small margin, about 1.91 : 1 as chats show a card. The
// tools here hand the export's pictures on to the real encoders with the rows above and below
// the rink left out (no copy: the rows kept are the same memory).
#pragma once

#include "export/video_output.h"

namespace server {

// The content area's rows the previews keep, in its 1024 x 768 units: the rink (rows 138 to
// 631) with 22 rows of margin above and below.
inline constexpr int kRinkCropTop = 116;
inline constexpr int kRinkCropHeight = 536;

// The size of a preview cut to the rink, for the export's size `full`.
exporting::VideoSettings croppedToRink(const exporting::VideoSettings& full);

class RinkCropTools : public exporting::VideoTools {
public:
    explicit RinkCropTools(exporting::VideoTools& tools) : tools_(tools) {}
    std::unique_ptr<exporting::FrameDrawer> drawer(const exporting::VideoSettings& settings) override {
        return tools_.drawer(settings);
    }
    std::unique_ptr<exporting::Encoder> encoder(const exporting::VideoSettings& settings, const std::string& path,
                                                bool replace, model::Result<>& status) override;

private:
    exporting::VideoTools& tools_;
};

}  // namespace server
