/*
 * Turns a run of pictures into an MP4, WebM, GIF or PNG file through FFmpeg. newEncoder creates
 * the pending file, opens the codec output over it and wraps that in one of two encoders. For
 * video and PNG, each picture is converted to the codec's pixel format and sent straight on. For
 * GIF, the pictures pass through two filter graphs: the samples end in one palette, which then
 * maps the frames, so the samples must all come before the first frame. In both encoders finish
 * comes last, as it closes the output.
 */
#include "platform/video/encoders.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libswscale/swscale.h>
}

#include "platform/video/codec_output.h"

namespace platform {

using exporting::Format;
using exporting::Picture;
using exporting::Status;
using exporting::VideoSettings;


namespace {

// The first list holds options of the encoder (crf is one of x264's), the second those of the
// muxer (movflags belongs to MP4).
const CodecSetup kMp4{"mp4", "libx264", AV_PIX_FMT_YUV420P,
                      {{"preset", "medium"}, {"tune", "animation"}, {"crf", "20"}},
                      {{"movflags", "+faststart"}}};
// With b at 0, crf alone steers the rate, as constant quality; a bit rate above 0 would also cap
// it.
const CodecSetup kWebm{"webm", "libvpx-vp9", AV_PIX_FMT_YUV420P,
                       {{"crf", "32"}, {"b", "0"}, {"deadline", "realtime"}, {"cpu-used", "6"}, {"row-mt", "1"},
                        {"tile-columns", "2"}},
                       {}};
// PAL8 means that the encoder takes frames already turned into palette entries, which is why GIF
// needs the filters below and not the Converter.
const CodecSetup kGif{"gif", "gif", AV_PIX_FMT_PAL8, {}, {{"loop", "0"}}};
// image2pipe writes the picture into the stream it is given instead of opening files by a name
// pattern. RGB24 leaves out the alpha.
const CodecSetup kPng{"image2pipe", "png", AV_PIX_FMT_RGB24, {}, {}};

// GIF: the palette is made from this many pictures spread over the clip. The things on the
// rink keep their colours from the first frame to the last (only their places change), so
// a few pictures show every colour the clip holds.
constexpr int kPaletteSamples = 16;

// Points a frame at the picture's pixels, without copying them.
FramePtr frameOn(const Picture& picture) {
    FramePtr frame(av_frame_alloc());
    if (!frame) return nullptr;
    frame->width = picture.width;
    frame->height = picture.height;
    frame->format = AV_PIX_FMT_BGRA;
    // The frame gets no buffer reference, so freeing it leaves the pixels alone, and the picture
    // must outlive it. The cast is there because AVFrame has no const data pointers; the pixels
    // may only be read through it.
    frame->data[0] = const_cast<std::uint8_t*>(picture.pixels);
    frame->linesize[0] = picture.stride;
    return frame;
}

// Converts the renderer's pixels into the encoder's format, BT.709 limited range for video.
class Converter {
public:
    Converter(const VideoSettings& v, AVPixelFormat to)
        : sws_(sws_getContext(v.width, v.height, AV_PIX_FMT_BGRA, v.width, v.height, to, SWS_BILINEAR, nullptr,
                              nullptr, nullptr)),
          frame_(newFrame(v.width, v.height, to)) {
        if (sws_ && to == AV_PIX_FMT_YUV420P) {
            const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
            // The source is full range (1), the result limited (0). Brightness 0 with contrast and
            // saturation at 1 << 16, which is 1.0 in 16.16 fixed point, changes nothing else.
            // Without this call swscale would use its default BT.601 coefficients and the hues
            // would shift.
            sws_setColorspaceDetails(sws_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
        }
    }
    ~Converter() { sws_freeContext(sws_); }
    bool ready() const { return sws_ && frame_; }

    // The frame returned belongs to the converter and is used again by the next call, so the
    // caller must not free it.
    AVFrame* convert(const Picture& p, std::int64_t pts) {
        // If a reference to the last frame's buffer is still held elsewhere, this gives the frame
        // a new buffer; writing into the old one would change a picture already handed over.
        if (av_frame_make_writable(frame_.get()) < 0) return nullptr;
        const std::uint8_t* src[1] = {p.pixels};
        int stride[1] = {p.stride};
        sws_scale(sws_, src, stride, 0, p.height, frame_->data, frame_->linesize);
        frame_->pts = pts;
        return frame_.get();
    }

private:
    SwsContext* sws_;
    FramePtr frame_;
};

// Encodes MP4, WebM and PNG: each picture is converted and sent at once, with nothing gathered
// beforehand.
class VideoEncoder : public exporting::Encoder {
public:
    // frameLimit: frames after that many are dropped (a still picture takes one); 0 = none.
    VideoEncoder(std::unique_ptr<CodecOutput> out, const VideoSettings& v, AVPixelFormat format,
                 std::int64_t frameLimit = 0)
        : out_(std::move(out)), converter_(v, format), frameLimit_(frameLimit) {}
    bool ready() const { return converter_.ready(); }

    Status addFrame(const Picture& picture) override {
        // A dropped frame counts as a success. With a limit of 1, the first picture goes out with
        // pts 0 and leaves pts_ at 1; the second finds 1 == 1 and is ignored.
        if (frameLimit_ > 0 && pts_ == frameLimit_) return {};
        AVFrame* frame = converter_.convert(picture, pts_++);
        if (!frame) return {"out of memory"};
        return out_->send(frame);
    }
    Status finish() override { return out_->close(); }

private:
    std::unique_ptr<CodecOutput> out_;
    Converter converter_;
    std::int64_t frameLimit_;
    std::int64_t pts_ = 0;
};

struct GraphDeleter {
    // Freeing the graph frees its filters too, so the source and sink pointers kept in Filters are
    // borrowed and end with it.
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};
using GraphPtr = std::unique_ptr<AVFilterGraph, GraphDeleter>;

// A filter graph from its description, with buffer sources of the renderer's pixels named as
// given and one sink "out".
class Filters {
public:
    // A constructor cannot return an error, so failure is told through status, which stays as it
    // was on success. The caller must check it before pushing or pulling.
    Filters(const std::string& description, const std::vector<std::pair<std::string, std::string>>& sources,
            Status& status) {
        graph_.reset(avfilter_graph_alloc());
        if (!graph_) {
            status = {"out of memory"};
            return;
        }
        // Has to be set before filters are added, as they take their threading from the graph when
        // they are made.
        graph_->nb_threads = 1;
        AVFilterInOut* outputs = nullptr;
        for (const auto& [name, args] : sources) {
            AVFilterContext* src = nullptr;
            if (avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), name.c_str(), args.c_str(), nullptr,
                                             graph_.get()) < 0) {
                status = {"cannot make the filter source " + name};
                return;
            }
            // Kept in the order of `sources`, and that position is the n of push; the linked list
            // below runs the other way, but it is matched by name.
            sources_.push_back(src);
            AVFilterInOut* io = avfilter_inout_alloc();
            io->name = av_strdup(name.c_str());
            io->filter_ctx = src;
            io->next = outputs;
            outputs = io;
        }
        if (avfilter_graph_create_filter(&sink_, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                         graph_.get()) < 0) {
            status = {"cannot make the filter sink"};
            return;
        }
        // The names are seen from outside the description: `outputs` are the sources' ends, which
        // feed its open inputs such as [in], and `inputs` is the sink's end, which takes its
        // [out].
        AVFilterInOut* inputs = avfilter_inout_alloc();
        inputs->name = av_strdup("out");
        inputs->filter_ctx = sink_;
        // Parsing takes what it links off both lists, hence the pointers to them; whatever is left
        // is freed just below, on failure too.
        int e = avfilter_graph_parse_ptr(graph_.get(), description.c_str(), &inputs, &outputs, nullptr);
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        if (e >= 0) e = avfilter_graph_config(graph_.get(), nullptr);
        if (e < 0) status = {"cannot set up " + description + ": " + avErrorText(e)};
    }

    // Hands a frame (nothing: the end) to source n.
    bool push(int n, AVFrame* frame) {
        // KEEP_REF leaves the frame with the caller. A frame from frameOn has no buffer reference,
        // so FFmpeg copies its pixels here, and the picture may be reused after the call.
        return av_buffersrc_add_frame_flags(sources_[n], frame, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0;
    }
    // The next frame out, if one is ready.
    FramePtr pull() {
        FramePtr frame(av_frame_alloc());
        if (!frame || av_buffersink_get_frame(sink_, frame.get()) < 0) return nullptr;
        return frame;
    }

private:
    GraphPtr graph_;
    std::vector<AVFilterContext*> sources_;
    AVFilterContext* sink_ = nullptr;
};

// The size is given apart from the settings because the palette is a small picture of its own. 640
// by 480 at 30 fps gives "video_size=640x480:pix_fmt=", the format's number, then
// ":time_base=1/30:pixel_aspect=1/1"; one pts step is thus one frame.
std::string bufferArgs(const VideoSettings& v, int width, int height, AVPixelFormat format) {
    return "video_size=" + std::to_string(width) + "x" + std::to_string(height) + ":pix_fmt=" +
           std::to_string(int(format)) + ":time_base=1/" + std::to_string(v.fps) + ":pixel_aspect=1/1";
}

// A GIF in two steps: palettegen over the samples makes the palette; then paletteuse maps
// each frame to it, redoing only the rectangle that changed (diff_mode), and the GIF encoder
// stores only the changed pixels of that rectangle, the rest transparent. The ordered
// (Bayer) dither maps an unchanged pixel to the same entry every frame, so the rink stays
// still and costs nothing after the first frame.
class GifEncoder : public exporting::Encoder {
public:
    GifEncoder(std::unique_ptr<CodecOutput> out, const VideoSettings& v) : out_(std::move(out)), video_(v) {}

    int samplesWanted() const override { return kPaletteSamples; }

    Status addSample(const Picture& picture) override {
        // The graph waits for the first sample because its source needs the picture's size.
        if (!palettegen_) {
            Status s;
            palettegen_ = std::make_unique<Filters>("[in]palettegen=stats_mode=full[out]",
                                                    std::vector<std::pair<std::string, std::string>>{
                                                        {"in", bufferArgs(video_, picture.width, picture.height, AV_PIX_FMT_BGRA)}},
                                                    s);
            if (!s.ok()) return s;
        }
        FramePtr frame = frameOn(picture);
        if (!frame) return {"out of memory"};
        frame->pts = samples_++;
        return palettegen_->push(0, frame.get()) ? Status{} : Status{"cannot make the palette"};
    }

    Status addFrame(const Picture& picture) override {
        if (!paletteuse_)
            if (Status s = startMapping(picture); !s.ok()) return s;
        FramePtr frame = frameOn(picture);
        if (!frame) return {"out of memory"};
        frame->pts = pts_++;
        if (!paletteuse_->push(0, frame.get())) return {"cannot map a frame to the palette"};
        return encodeMapped();
    }

    Status finish() override {
        // No paletteuse graph means that no frame was ever added. The null frame marks the end of
        // the input, so that the graph lets go of what it still holds.
        if (!paletteuse_ || !paletteuse_->push(0, nullptr)) return {"no frames to encode"};
        if (Status s = encodeMapped(); !s.ok()) return s;
        return out_->close();
    }

private:
    Status startMapping(const Picture& picture) {
        // palettegen gives its palette only once its input has ended, so the end is pushed before
        // the pull.
        if (!palettegen_ || !palettegen_->push(0, nullptr)) return {"no pictures for the palette"};
        FramePtr palette = palettegen_->pull();
        if (!palette) return {"cannot make the palette"};
        // The palette frame holds its own reference to its data, so the graph that made it can go.
        palettegen_.reset();
        Status s;
        paletteuse_ = std::make_unique<Filters>(
            "[in][palette]paletteuse=dither=bayer:bayer_scale=3:diff_mode=rectangle[out]",
            std::vector<std::pair<std::string, std::string>>{
                {"in", bufferArgs(video_, picture.width, picture.height, AV_PIX_FMT_BGRA)},
                {"palette", bufferArgs(video_, palette->width, palette->height, AVPixelFormat(palette->format))}},
            s);
        if (!s.ok()) return s;
        palette->pts = 0;
        // Source 1 is the palette, by its place in the list above. Ending it after one frame tells
        // paletteuse that no other palette follows, so this one serves the whole clip.
        if (!paletteuse_->push(1, palette.get()) || !paletteuse_->push(1, nullptr)) return {"cannot use the palette"};
        return {};
    }

    Status encodeMapped() {
        // One push need not give exactly one frame, so everything ready is drained each time.
        while (FramePtr mapped = paletteuse_->pull())
            if (Status s = out_->send(mapped.get()); !s.ok()) return s;
        return {};
    }

    std::unique_ptr<CodecOutput> out_;
    VideoSettings video_;
    std::unique_ptr<Filters> palettegen_, paletteuse_;
    std::int64_t samples_ = 0, pts_ = 0;
};

const CodecSetup& setupFor(Format format) {
    switch (format) {
        case Format::Mp4: return kMp4;
        case Format::Webm: return kWebm;
        case Format::Gif: return kGif;
        case Format::Png: return kPng;
    }
    return kMp4;
}

}  // namespace

std::unique_ptr<exporting::Encoder> newEncoder(const VideoSettings& video, const std::string& path, bool replace,
                                               Status& status) {
    av_log_set_level(AV_LOG_ERROR);
    // The file comes first because the codec output takes it over; if either step fails, its
    // status goes back with a null encoder.
    std::unique_ptr<PendingFile> file = PendingFile::create(path, replace, status);
    if (!file) return nullptr;
    std::unique_ptr<CodecOutput> out = CodecOutput::open(setupFor(video.format), video, std::move(file), path, status);
    if (!out) return nullptr;
    switch (video.format) {
        case Format::Mp4:
        case Format::Webm: {
            // The pixel format here must be the one in the matching setup, since the converter
            // makes the frames that this codec was opened for.
            auto e = std::make_unique<VideoEncoder>(std::move(out), video, AV_PIX_FMT_YUV420P);
            if (e->ready()) return e;
            break;
        }
        case Format::Gif: return std::make_unique<GifEncoder>(std::move(out), video);
        case Format::Png: {
            auto e = std::make_unique<VideoEncoder>(std::move(out), video, AV_PIX_FMT_RGB24, 1);
            if (e->ready()) return e;
            break;
        }
    }
    // Reached when a converter could not get its scaler or its frame.
    status = {"out of memory"};
    return nullptr;
}

}  // namespace platform
