// What an export needs from the platform: a drawer that turns the stage into pixels, and an
// encoder that writes pictures into a video, GIF or PNG file. The platform implements both
// (with the app's renderer and FFmpeg); this layer only hands pictures from one to the other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display.h"
#include "export/formats.h"
#include "model/result.h"

namespace exporting {

// Rows of 4-byte pixels in memory order blue, green, red, alpha.
struct Picture {
    int width = 0, height = 0;
    int stride = 0;  // bytes from one row to the next
    const std::uint8_t* pixels = nullptr;
};

struct VideoSettings {
    Format format = Format::Mp4;
    int width = kFullWidth, height = kFullHeight;
    int fps = 60;
    static constexpr int kFullWidth = 1024, kFullHeight = 768;
};

class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    // Draws the tree; the picture holds until the next draw.
    virtual Picture draw(const engine::Group& root) = 0;
};

// Writes one file. Until finish() succeeds nothing shows under the file's name: a failed,
// cancelled or killed export leaves no part of a file behind.
class Encoder {
public:
    virtual ~Encoder() = default;
    // How many pictures spread over the clip it wants to see before the first frame (a
    // GIF's palette is made from them); 0 for none.
    virtual int samplesWanted() const { return 0; }
    virtual model::Result<> addSample(const Picture&) { return {}; }
    virtual model::Result<> addFrame(const Picture& picture) = 0;
    // Ends the file and gives it its name.
    virtual model::Result<> finish() = 0;
};

class VideoTools {
public:
    virtual ~VideoTools() = default;
    // Whether the tools write files of the format (a browser has no FFmpeg: GIF and PNG).
    [[nodiscard]] virtual bool writes(Format) const { return true; }
    // Whether an export may run on a thread of its own; where not (a browser tab), it runs in
    // steps on the app's loop.
    [[nodiscard]] virtual bool threads() const { return true; }
    virtual std::unique_ptr<FrameDrawer> drawer(const VideoSettings& settings) = 0;
    // An encoder for the file at `path`. With `replace` false an existing file of that name
    // is never overwritten: finish() fails instead.
    virtual std::unique_ptr<Encoder> encoder(const VideoSettings& settings, const std::string& path, bool replace,
                                             model::Result<>& status) = 0;
};

}  // namespace exporting
