/*
 * Each part of an animated GIF is built up in a byte buffer and handed to the pending file by
 * flush. Opening sends the header, each added frame sends one complete image, and finishing sends
 * the trailer and then commits the file. The buffer is emptied at each of these steps, so it never
 * holds more than one part. Finishing must come last: until its commit succeeds, the target name
 * is not given to the file.
 */
#include "platform/video/gif_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/video/gif_lzw.h"

namespace platform {

namespace {

constexpr std::uint8_t kExtension = 0x21, kImage = 0x2c, kTrailer = 0x3b;
constexpr std::uint8_t kGraphicControl = 0xf9, kApplication = 0xff;
constexpr std::uint8_t kGlobalPalette256 = 0xf7;  // a global palette of 2^(7+1) colours of 8 bits
constexpr std::uint8_t kKeepAndTransparent = 1 << 2 | 1;  // disposal: keep the frame; a transparent entry
constexpr std::uint8_t kCodeSize = 8;
constexpr size_t kBlock = 255;  // the longest data sub-block

}  // namespace

// Low byte first, as GIF stores its numbers: 500 (0x1f4) becomes f4 01. Higher bits are dropped,
// so a value must lie in 0 to 65535.
void GifStream::put16(int value) {
    bytes_.push_back(std::uint8_t(value));
    bytes_.push_back(std::uint8_t(value >> 8));
}

void GifStream::putText(const char* text) {
    for (; *text; ++text) bytes_.push_back(std::uint8_t(*text));
}

std::unique_ptr<GifStream> GifStream::open(std::unique_ptr<PendingFile> file, int width, int height,
                                           const std::array<Colour, 256>& palette, std::uint8_t transparent,
                                           model::Result<>& status) {
    std::unique_ptr<GifStream> gif(new GifStream(std::move(file), transparent));
    auto& b = gif->bytes_;
    gif->putText("GIF89a");
    gif->put16(width);
    gif->put16(height);
    b.insert(b.end(), {kGlobalPalette256, transparent, 0});
    for (Colour c : palette) b.insert(b.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
    b.insert(b.end(), {kExtension, kApplication, 11});
    gif->putText("NETSCAPE2.0");
    b.insert(b.end(), {3, 1, 0, 0, 0});  // sub-block 1: repeat 0 = for ever
    // On failure the caller gets null and the reason in `status`; the pending file goes with the
    // stream.
    status = gif->flush();
    if (!status.ok()) return nullptr;
    return gif;
}

model::Result<> GifStream::addFrame(const GifRect& rect, const std::uint8_t* entries, int delay) {
    bytes_.insert(bytes_.end(), {kExtension, kGraphicControl, 4, kKeepAndTransparent});
    put16(delay);
    bytes_.insert(bytes_.end(), {transparent_, 0, kImage});
    put16(rect.left);
    put16(rect.top);
    put16(rect.width);
    put16(rect.height);
    bytes_.insert(bytes_.end(), {0, kCodeSize});  // no palette of its own
    codes_.clear();
    compressIndices(entries, size_t(rect.width) * size_t(rect.height), transparent_, codes_);
    // Each sub-block is its length in one byte, then that many bytes: 600 bytes of codes go out as
    // 255, 255 and 90.
    for (size_t at = 0; at < codes_.size(); at += kBlock) {
        size_t n = std::min(kBlock, codes_.size() - at);
        bytes_.push_back(std::uint8_t(n));
        bytes_.insert(bytes_.end(), codes_.begin() + long(at), codes_.begin() + long(at + n));
    }
    // An empty sub-block tells the decoder that the image data ends here.
    bytes_.push_back(0);
    return flush();
}

model::Result<> GifStream::finish() {
    bytes_.push_back(kTrailer);
    if (model::Result<> s = flush(); !s.ok()) return s;
    return file_->commit();
}

// The buffer is cleared even when the write fails, so those bytes are not tried again.
model::Result<> GifStream::flush() {
    model::Result<> s = file_->write(bytes_.data(), bytes_.size());
    bytes_.clear();
    return s;
}

}  // namespace platform
