#include "platform/video/gif_encoder.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/video/codec_output.h"
#include "platform/video/gif_stream.h"

namespace platform {

using exporting::Picture;
using exporting::Status;
using exporting::VideoSettings;

namespace {

// The palette is made from this many pictures spread over the clip. The things on the rink
// keep their colours from the first frame to the last (only their places change), so a few
// pictures show every colour the clip holds.
constexpr int kPaletteSamples = 16;
constexpr int kPaletteSide = 16;  // palettegen's picture of the palette: 16 x 16 colours

struct GraphDeleter {
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};
using GraphPtr = std::unique_ptr<AVFilterGraph, GraphDeleter>;

// palettegen over the renderer's pictures, keeping one entry transparent.
class PaletteMaker {
public:
    PaletteMaker(const VideoSettings& v, int width, int height, Status& status) {
        graph_.reset(avfilter_graph_alloc());
        if (!graph_) {
            status = {"out of memory"};
            return;
        }
        graph_->nb_threads = 1;
        std::string args = "video_size=" + std::to_string(width) + "x" + std::to_string(height) +
                           ":pix_fmt=" + std::to_string(int(AV_PIX_FMT_BGRA)) + ":time_base=1/" + std::to_string(v.fps) +
                           ":pixel_aspect=1/1";
        int e = avfilter_graph_create_filter(&source_, avfilter_get_by_name("buffer"), "in", args.c_str(), nullptr,
                                             graph_.get());
        AVFilterContext* gen = nullptr;
        if (e >= 0)
            e = avfilter_graph_create_filter(&gen, avfilter_get_by_name("palettegen"), "palettegen",
                                             "stats_mode=full:reserve_transparent=1", nullptr, graph_.get());
        if (e >= 0)
            e = avfilter_graph_create_filter(&sink_, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                             graph_.get());
        if (e >= 0) e = avfilter_link(source_, 0, gen, 0);
        if (e >= 0) e = avfilter_link(gen, 0, sink_, 0);
        if (e >= 0) e = avfilter_graph_config(graph_.get(), nullptr);
        if (e < 0) status = {"cannot set up palettegen: " + avErrorText(e)};
    }

    bool add(const Picture& picture) {
        FramePtr frame = frameOn(picture);
        if (!frame) return false;
        frame->pts = pictures_++;
        return av_buffersrc_add_frame_flags(source_, frame.get(), AV_BUFFERSRC_FLAG_KEEP_REF) >= 0;
    }

    // The palette of the pictures added, 0xAARRGGBB; false when it cannot be made.
    bool make(std::array<Colour, 256>& palette) {
        FramePtr frame(av_frame_alloc());
        if (!frame || av_buffersrc_add_frame_flags(source_, nullptr, 0) < 0 ||
            av_buffersink_get_frame(sink_, frame.get()) < 0 || frame->format != AV_PIX_FMT_RGB32 ||
            frame->width != kPaletteSide || frame->height != kPaletteSide)
            return false;
        for (int y = 0; y < kPaletteSide; ++y)
            std::memcpy(&palette[size_t(y * kPaletteSide)], frame->data[0] + y * frame->linesize[0],
                        kPaletteSide * sizeof(Colour));
        return true;
    }

private:
    GraphPtr graph_;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* sink_ = nullptr;
    std::int64_t pictures_ = 0;
};

const Colour* rowOf(const Picture& p, int y) {
    return reinterpret_cast<const Colour*>(p.pixels + size_t(y) * size_t(p.stride));
}

class GifEncoder : public exporting::Encoder {
public:
    GifEncoder(std::unique_ptr<PendingFile> file, const VideoSettings& v) : file_(std::move(file)), video_(v) {}

    int samplesWanted() const override { return kPaletteSamples; }

    Status addSample(const Picture& picture) override {
        Status s;
        if (!palette_) palette_ = std::make_unique<PaletteMaker>(video_, picture.width, picture.height, s);
        if (!s.ok()) return s;
        return palette_->add(picture) ? Status{} : Status{"cannot make the palette"};
    }

    Status addFrame(const Picture& picture) override {
        if (!gif_)
            if (Status s = start(picture); !s.ok()) return s;
        GifRect rect = changedRect(picture);
        mapChanges(picture, rect);
        return gif_->addFrame(rect, entries_.data(), delayOf(frames_++));
    }

    Status finish() override {
        if (!gif_) return {"no frames to encode"};
        return gif_->finish();
    }

private:
    Status start(const Picture& picture) {
        std::array<Colour, 256> palette{};
        if (!palette_ || !palette_->make(palette)) return {"cannot make the palette"};
        palette_.reset();
        map_ = std::make_unique<PaletteMap>(palette);
        if (!map_->hasTransparent()) return {"the palette has no transparent entry"};
        Status s;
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
            std::uint8_t* out = &entries_[size_t(y - rect.top) * size_t(rect.width) - size_t(rect.left)];
            const Span& span = spans_[size_t(y)];
            for (int x = span.first; x <= span.last; ++x)
                if (first || row[x] != before[x]) out[x] = map_->entryOf(row[x], x, y);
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
