#include "platform/video/gif_encoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/video/gif_stream.h"
#include "platform/video/palette_maker.h"

namespace platform {

using exporting::Picture;
using exporting::VideoSettings;

namespace {

// The palette is made from this many pictures spread over the clip. The things on the rink
// keep their colours from the first frame to the last (only their places change), so a few
// pictures show every colour the clip holds.
constexpr int kPaletteSamples = 16;

const Colour* rowOf(const Picture& p, int y) {
    return reinterpret_cast<const Colour*>(p.pixels + size_t(y) * size_t(p.stride));
}

class GifEncoder : public exporting::Encoder {
public:
    GifEncoder(std::unique_ptr<PendingFile> file, const VideoSettings& v) : file_(std::move(file)), video_(v) {}

    int samplesWanted() const override { return kPaletteSamples; }

    model::Result<> addSample(const Picture& picture) override {
        if (!palette_) palette_ = std::make_unique<PaletteMaker>();
        palette_->add(picture);
        return {};
    }

    model::Result<> addFrame(const Picture& picture) override {
        if (!gif_)
            if (model::Result<> s = start(picture); !s.ok()) return s;
        GifRect rect = changedRect(picture);
        mapChanges(picture, rect);
        return gif_->addFrame(rect, entries_.data(), delayOf(frames_++));
    }

    model::Result<> finish() override {
        if (!gif_) return {"no frames to encode"};
        return gif_->finish();
    }

private:
    model::Result<> start(const Picture& picture) {
        if (!palette_) return {"no pictures to make the palette from"};
        std::array<Colour, 256> palette = palette_->make();
        palette_.reset();
        map_ = std::make_unique<PaletteMap>(palette);
        if (!map_->hasTransparent()) return {"the palette has no transparent entry"};
        model::Result<> s;
        gif_ = GifStream::open(std::move(file_), picture.width, picture.height, palette, map_->transparent(), s);
        return s;
    }

    // Finds each row's changed span, first pixel to last (none: first > last), and the
    // rectangle around them: all of the first picture; one pixel when nothing changed.
    GifRect changedRect(const Picture& p) {
        spans_.assign(size_t(p.height), {0, p.width - 1});
        if (shown_.empty()) return {0, 0, p.width, p.height};
        int top = -1, bottom = -1, left = p.width, right = -1;
        for (int y = 0; y < p.height; ++y) {
            const Colour* row = rowOf(p, y);
            const Colour* before = &shown_[size_t(y) * size_t(p.width)];
            Span& span = spans_[size_t(y)];
            if (std::memcmp(row, before, size_t(p.width) * sizeof(Colour)) == 0) {
                span = {p.width, -1};
                continue;
            }
            while (row[span.first] == before[span.first]) ++span.first;
            while (row[span.last] == before[span.last]) --span.last;
            if (top < 0) top = y;
            bottom = y;
            left = std::min(left, span.first);
            right = std::max(right, span.last);
        }
        if (top < 0) return {0, 0, 1, 1};
        return {left, top, right - left + 1, bottom - top + 1};
    }

    // The rectangle's palette entries into entries_, transparent where the pixel stayed; the
    // pixels become the ones shown.
    void mapChanges(const Picture& p, const GifRect& rect) {
        bool first = shown_.empty();
        if (first) shown_.resize(size_t(p.width) * size_t(p.height));
        entries_.assign(size_t(rect.width) * size_t(rect.height), map_->transparent());
        for (int y = rect.top; y < rect.top + rect.height; ++y) {
            const Colour* row = rowOf(p, y);
            Colour* before = &shown_[size_t(y) * size_t(p.width)];
            std::uint8_t* out = entries_.data() + size_t(y - rect.top) * size_t(rect.width);
            const Span& span = spans_[size_t(y)];
            for (int x = span.first; x <= span.last; ++x)
                if (first || row[x] != before[x]) out[x - rect.left] = map_->entryOf(row[x], x, y);
            if (span.first <= span.last)
                std::memcpy(before + span.first, row + span.first, size_t(span.last - span.first + 1) * sizeof(Colour));
        }
    }

    // Hundredths of a second: frame i ends where time (i + 1) / fps rounds to.
    int delayOf(std::int64_t i) const {
        auto at = [this](std::int64_t n) { return (200 * n + video_.fps) / (2 * video_.fps); };
        return int(at(i + 1) - at(i));
    }

    std::unique_ptr<PendingFile> file_;
    VideoSettings video_;
    std::unique_ptr<PaletteMaker> palette_;
    std::unique_ptr<PaletteMap> map_;
    std::unique_ptr<GifStream> gif_;
    std::vector<Colour> shown_;  // the picture the frames so far show
    struct Span {
        int first, last;
    };
    std::vector<Span> spans_;  // of each row, what changed
    std::vector<std::uint8_t> entries_;
    std::int64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<exporting::Encoder> newGifEncoder(std::unique_ptr<PendingFile> file, const VideoSettings& video) {
    return std::make_unique<GifEncoder>(std::move(file), video);
}

}  // namespace platform
