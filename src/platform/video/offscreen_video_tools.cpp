/*
 * Gives the export a drawer that renders frames off screen and an encoder picked by format. A GIF
 * gets a pending file first, which then passes to the GIF encoder; every other format goes to the
 * function given at construction, with the path and the replace flag unchanged.
 */
#include "platform/video/offscreen_video_tools.h"

#include "platform/render/renderer.h"
#include "platform/video/gif_encoder.h"
#include "platform/video/pending_file.h"
#include "engine/content_area.h"

namespace platform {

namespace {

class OffscreenDrawer : public exporting::FrameDrawer {
public:
    OffscreenDrawer(const std::string& assetsDir, const exporting::VideoSettings& v)
        : screen_(assetsDir, engine::contentAreaFor(v.kFullHeight, v.kFullWidth), v.width, v.height) {}

    exporting::Picture draw(const engine::Group& root) override {
        screen_.draw(root);
        // No pixels are copied here: the picture carries the pointer the screen gave, along with
        // its pitch, the step from one row to the next.
        OffscreenScreen::Pixels p = screen_.pixels();
        return {p.width, p.height, p.pitch, static_cast<const std::uint8_t*>(p.data)};
    }

private:
    OffscreenScreen screen_;
};

}  // namespace

std::unique_ptr<exporting::FrameDrawer> OffscreenVideoTools::drawer(const exporting::VideoSettings& settings) {
    return std::make_unique<OffscreenDrawer>(assetsDir_, settings);
}

std::unique_ptr<exporting::Encoder> OffscreenVideoTools::encoder(const exporting::VideoSettings& settings,
                                                                 const std::string& path, bool replace,
                                                                 model::Result<>& status) {
    if (settings.format != exporting::Format::Gif) return codecs_(settings, path, replace, status);
    std::unique_ptr<PendingFile> file = PendingFile::create(path, replace, status);
    // PendingFile::create has already put the reason in `status`.
    if (!file) return nullptr;
    return newGifEncoder(std::move(file), settings);
}

}  // namespace platform
