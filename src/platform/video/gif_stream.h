// An animated GIF that loops for ever, over one palette of 256 colours, written frame by frame
// into a pending file. A frame is a rectangle of palette entries laid over the frame before;
// its pixels of the transparent entry show what was there.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video/palette_map.h"
#include "platform/video/pending_file.h"

namespace platform {

struct GifRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const GifRect&) const = default;
};

class GifStream {
public:
    // Writes the header: the picture's size, the palette and the loop.
    static std::unique_ptr<GifStream> open(std::unique_ptr<PendingFile> file, int width, int height,
                                           const std::array<Colour, 256>& palette, std::uint8_t transparent,
                                           model::Result<>& status);
    // `entries`: rect.height rows of rect.width; shown for `delay` hundredths of a second.
    model::Result<> addFrame(const GifRect& rect, const std::uint8_t* entries, int delay);
    // Ends the file and gives it its name.
    model::Result<> finish();

private:
    GifStream(std::unique_ptr<PendingFile> file, std::uint8_t transparent) : file_(std::move(file)), transparent_(transparent) {}
    model::Result<> flush();
    void put16(int value);
    void putText(const char* text);

    std::unique_ptr<PendingFile> file_;
    std::uint8_t transparent_;
    std::vector<std::uint8_t> bytes_, codes_;
};

}  // namespace platform
