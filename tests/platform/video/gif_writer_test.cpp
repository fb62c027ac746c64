// The GIF writer: its LZW codes, changed rectangles and transparency, read back by FFmpeg's
// own GIF decoder.
#include <gtest/gtest.h>

#include <random>

#include "platform/video/ffmpeg_video_tools.h"
#include "platform/video/gif_stream.h"
#include "support/export_fixture.h"

using namespace testing_support;
using platform::Colour;

namespace {

// Every frame of a GIF decoded to RGB rows, one frame after another.
std::vector<unsigned char> decodedFrames(const std::string& gif) {
    std::string raw = gif + ".rgb";
    // Passthrough writes each decoded frame once, none repeated or dropped to even out the timing,
    // and rgb24 has no row padding. Frame f therefore starts at byte f * width * height * 3, which
    // both tests rely on.
    RunResult r = runCommand("ffmpeg -v error -i " + shellQuoted(gif) + " -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -y " + shellQuoted(raw));
    EXPECT_EQ(r.status, 0) << r.out;
    std::ifstream in(raw, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The rectangle of each image in a GIF file, read from its blocks.
std::vector<platform::GifRect> imageRects(const std::string& bytes) {
    // Without the cast, a byte such as 0xff would widen to a huge size_t where char is signed.
    // at() throws past the end, so a file cut short ends the walk.
    auto u8 = [&](size_t at) { return size_t(static_cast<unsigned char>(bytes.at(at))); };
    auto u16 = [&](size_t at) { return int(u8(at) | u8(at + 1) << 8); };
    // Data lies in sub-blocks, each a length byte and that many bytes, up to a length of zero; the
    // result is the position after that zero.
    auto skipBlocks = [&](size_t at) {
        while (u8(at) != 0) at += u8(at) + 1;
        return at + 1;
    };
    std::vector<platform::GifRect> rects;
    // Bit 7 of byte 10 says a global palette follows the 13 bytes of header, and the low three
    // bits n give 2 << n entries of three bytes. With n = 7 that is 256 entries, so the first
    // block is at 13 + 768 = 781.
    size_t at = 13 + ((u8(10) & 0x80) ? 3 * (size_t(2) << (u8(10) & 7)) : 0);
    while (at < bytes.size() && u8(at) != 0x3b) {
        if (u8(at) == 0x21) {
            at = skipBlocks(at + 2);
        } else {
            EXPECT_EQ(u8(at), 0x2cu) << "an image at byte " << at;
            rects.push_back({u16(at + 1), u16(at + 3), u16(at + 5), u16(at + 7)});
            // Ten bytes of image descriptor and one of LZW code size precede the sub-blocks; this
            // holds for images without a palette of their own.
            at = skipBlocks(at + 11);
        }
    }
    return rects;
}

}  // namespace

// Index pictures that stress the compressor: noise that fills its dictionary again and again;
// noise then long transparent runs with a few pixels in them, in one image; one pixel.
TEST(GifStream, FramesDecodeToTheirEntriesOverTheFrameBefore) {
    constexpr int kWidth = 300, kHeight = 200, kPixels = kWidth * kHeight;
    constexpr std::uint8_t kClear = 255;
    std::array<Colour, 256> palette{};
    // Red is the index itself, so a wrongly decoded index shows as a wrong colour: entry 10 is red
    // 10, green 245, blue 70.
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = 0xff000000u | i << 16 | (255 - i) << 8 | (i * 7 % 256);
    palette[kClear] = 0x0000ff00;
    std::mt19937 rng(7);
    // The remainder is 0 to 254, so noise never yields the transparent index, and the fixed seed
    // repeats the same pictures on each run.
    auto noise = [&] { return std::uint8_t(rng() % kClear); };
    std::vector<std::uint8_t> first(kPixels), second(kPixels, kClear);
    for (auto& e : first) e = noise();
    for (int i = 0; i < kPixels / 2; ++i) second[size_t(i)] = noise();
    for (int k = 0; k < 12; ++k) second[size_t(kPixels / 2 + k * 2477)] = std::uint8_t(k);
    const std::uint8_t unchanged = kClear;

    TempDir dir;
    std::string path = (dir.path() / "indices.gif").string();
    model::Result<> s;
    auto gif = platform::GifStream::open(platform::PendingFile::create(path, true, s), kWidth, kHeight, palette, kClear, s);
    ASSERT_TRUE(gif) << s.error;
    ASSERT_TRUE(gif->addFrame({0, 0, kWidth, kHeight}, first.data(), 3).ok());
    ASSERT_TRUE(gif->addFrame({0, 0, kWidth, kHeight}, second.data(), 3).ok());
    ASSERT_TRUE(gif->addFrame({7, 9, 1, 1}, &unchanged, 4).ok());
    ASSERT_TRUE(gif->finish().ok());

    // A transparent pixel keeps what the first frame had there. The third frame adds one
    // transparent pixel, so the same picture is expected for it too.
    std::vector<std::uint8_t> shown = first;
    for (int i = 0; i < kPixels; ++i)
        if (second[size_t(i)] != kClear) shown[size_t(i)] = second[size_t(i)];
    const std::vector<std::uint8_t>* expected[] = {&first, &shown, &shown};
    std::vector<unsigned char> frames = decodedFrames(path);
    ASSERT_EQ(frames.size(), size_t(3 * kPixels * 3));
    for (int f = 0; f < 3; ++f) {
        int wrong = 0;
        for (int i = 0; i < kPixels; ++i) {
            Colour c = palette[(*expected[f])[size_t(i)]];
            const unsigned char* got = &frames[size_t((f * kPixels + i) * 3)];
            // A pixel counts once however many of its channels differ, and each frame reports one
            // total instead of a failure per pixel.
            wrong += got[0] != (c >> 16 & 0xff) || got[1] != (c >> 8 & 0xff) || got[2] != (c & 0xff);
        }
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
}

// What a GIF frame of an export carries: all of the first picture, then only the rectangle
// that changed, and one pixel when nothing did; each shows over the frame before.
TEST(GifExport, FramesCarryOnlyTheChangedRectangle) {
    constexpr int kWidth = 64, kHeight = 48;
    constexpr Colour kIce = 0xff3060c0, kPlayer = 0xffe02020;
    std::vector<Colour> ice(kWidth * kHeight, kIce), skater = ice;
    for (int y = 20; y < 24; ++y)
        for (int x = 10; x < 15; ++x) skater[size_t(y * kWidth + x)] = kPlayer;
    auto picture = [&](const std::vector<Colour>& p) {
        return exporting::Picture{kWidth, kHeight, kWidth * 4, reinterpret_cast<const std::uint8_t*>(p.data())};
    };

    TempDir dir;
    std::string path = (dir.path() / "skater.gif").string();
    exporting::VideoSettings video{exporting::Format::Gif, kWidth, kHeight, 30};
    model::Result<> s;
    platform::FfmpegVideoTools tools("");
    auto encoder = tools.encoder(video, path, true, s);
    ASSERT_TRUE(encoder) << s.error;
    // Both pictures are sampled before any frame is added; the exact colour checks at the end need
    // ice and player alike in the palette.
    ASSERT_TRUE(encoder->addSample(picture(ice)).ok());
    ASSERT_TRUE(encoder->addSample(picture(skater)).ok());
    for (const auto* p : {&ice, &skater, &skater}) ASSERT_TRUE(encoder->addFrame(picture(*p)).ok());
    ASSERT_TRUE(encoder->finish().ok());

    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The player covers x 10 to 14 and y 20 to 23, hence 5 by 4 at (10, 20). The repeated third
    // picture changes nothing and leaves one pixel.
    EXPECT_EQ(imageRects(bytes), (std::vector<platform::GifRect>{{0, 0, 64, 48}, {10, 20, 5, 4}, {0, 0, 1, 1}}));
    std::vector<unsigned char> frames = decodedFrames(path);
    ASSERT_EQ(frames.size(), size_t(3 * kWidth * kHeight * 3));
    auto rgbAt = [&](int f, int x, int y) {
        const unsigned char* p = &frames[size_t(((f * kHeight + y) * kWidth + x) * 3)];
        return Colour(0xff000000u | p[0] << 16 | p[1] << 8 | p[2]);
    };
    // This corner lies outside the player's rectangle, so frame 1 must keep it from frame 0, and
    // in frame 2 it lies under the single pixel.
    for (int f = 0; f < 3; ++f) EXPECT_EQ(rgbAt(f, 0, 0), kIce) << "frame " << f;
    EXPECT_EQ(rgbAt(0, 12, 21), kIce);
    EXPECT_EQ(rgbAt(1, 12, 21), kPlayer);
    EXPECT_EQ(rgbAt(2, 12, 21), kPlayer) << "a frame of one transparent pixel keeps the one before";
}
