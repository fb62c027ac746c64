/*
 * Turns the renderer's pictures into an MP4, WebM or PNG file. newCodecEncoder picks a codec setup
 * by format, opens a CodecOutput on a pending file and wraps it in an encoder. Each added picture
 * is then converted from BGRA into one reused frame, numbered, and sent to that output. finish()
 * must follow the last picture, since closing the output is what flushes the codec and commits the
 * file.
 */
#include "platform/video/codec_encoders.h"

#include <sched.h>

#include <algorithm>
#include <thread>

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/video/codec_output.h"

namespace platform {

using exporting::Format;
using exporting::Picture;
using exporting::VideoSettings;

namespace {

const CodecSetup kMp4{"mp4", "libx264", AV_PIX_FMT_YUV420P,
                      {{"preset", "medium"}, {"tune", "animation"}, {"crf", "20"}},
                      {{"movflags", "+faststart"}}};
// With "b" at 0, "crf" asks for constant quality instead of a target bitrate. "tile-columns" is a
// power of two: 2 allows up to four columns.
const CodecSetup kWebm{"webm", "libvpx-vp9", AV_PIX_FMT_YUV420P,
                       {{"crf", "32"}, {"b", "0"}, {"deadline", "realtime"}, {"cpu-used", "6"}, {"row-mt", "1"},
                        {"tile-columns", "2"}},
                       {}};
// image2pipe writes through the I/O context that CodecOutput opens, while image2 would open files
// by itself.
const CodecSetup kPng{"image2pipe", "png", AV_PIX_FMT_RGB24, {}, {}};

// The cores this process may run on: its CPU affinity, which a taskset or a container narrows.
int coresAllowed() {
    // The call fails on a machine with more processors than cpu_set_t has room for. The fallback
    // may answer 0 for unknown, hence the floor of one.
    cpu_set_t cpus;
    if (::sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// The renderer's pixels in the encoder's format, BT.709 limited range for video, converted
// in slices on as many threads as the process has cores.
SwsContext* newConversion(const VideoSettings& v, AVPixelFormat to) {
    // The options must all be set before sws_init_context reads them. Source and destination sizes
    // are equal, so only the pixel format changes.
    SwsContext* sws = sws_alloc_context();
    if (!sws) return nullptr;
    av_opt_set_int(sws, "srcw", v.width, 0);
    av_opt_set_int(sws, "srch", v.height, 0);
    av_opt_set_int(sws, "src_format", AV_PIX_FMT_BGRA, 0);
    av_opt_set_int(sws, "dstw", v.width, 0);
    av_opt_set_int(sws, "dsth", v.height, 0);
    av_opt_set_int(sws, "dst_format", to, 0);
    av_opt_set_int(sws, "sws_flags", SWS_BILINEAR, 0);
    // One thread per core, said outright: libswscale's own choice ("threads" 0) leaks two
    // frames when it comes to a single thread.
    av_opt_set_int(sws, "threads", coresAllowed(), 0);
    if (sws_init_context(sws, nullptr, nullptr) < 0) {
        sws_freeContext(sws);
        return nullptr;
    }
    // Full range in (1), limited range out (0), brightness 0, and contrast and saturation at 1.0
    // in 16.16 fixed point. This must agree with the colour tags CodecOutput puts on the stream,
    // or players show shifted colours. PNG stays RGB and needs no matrix.
    if (to == AV_PIX_FMT_YUV420P) {
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(sws, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }
    return sws;
}

// Owns the scaling context and the one frame it converts into. The frame convert() returns stays
// the converter's and is overwritten by the next call.
class Converter {
public:
    Converter(const VideoSettings& v, AVPixelFormat to)
        : sws_(newConversion(v, to)), frame_(newFrame(v.width, v.height, to)) {}
    ~Converter() { sws_freeContext(sws_); }
    bool ready() const { return sws_ && frame_; }

    AVFrame* convert(const Picture& p, std::int64_t pts) {
        FramePtr source = frameOn(p);
        // The encoder may still hold the previous frame's buffers; this gives the frame new ones
        // in that case, so that a queued picture is not painted over.
        if (!source || av_frame_make_writable(frame_.get()) < 0) return nullptr;
        if (sws_scale_frame(sws_, frame_.get(), source.get()) < 0) return nullptr;
        frame_->pts = pts;
        return frame_.get();
    }

private:
    SwsContext* sws_;
    FramePtr frame_;
};

class VideoEncoder : public exporting::Encoder {
public:
    // frameLimit: frames after that many are dropped (a still picture takes one); 0 = none.
    VideoEncoder(std::unique_ptr<CodecOutput> out, const VideoSettings& v, AVPixelFormat format,
                 std::int64_t frameLimit = 0)
        : out_(std::move(out)), converter_(v, format), frameLimit_(frameLimit) {}
    bool ready() const { return converter_.ready(); }

    model::Result<> addFrame(const Picture& picture) override {
        // With a limit of 1, the first picture is encoded as pts 0 and leaves pts_ at 1; later
        // ones succeed without being converted.
        if (frameLimit_ > 0 && pts_ == frameLimit_) return {};
        AVFrame* frame = converter_.convert(picture, pts_++);
        if (!frame) return {"out of memory"};
        return out_->send(frame);
    }
    model::Result<> finish() override { return out_->close(); }

private:
    std::unique_ptr<CodecOutput> out_;
    Converter converter_;
    std::int64_t frameLimit_;
    std::int64_t pts_ = 0;
};

}  // namespace

std::unique_ptr<exporting::Encoder> newCodecEncoder(const VideoSettings& video, const std::string& path, bool replace,
                                                    model::Result<>& status) {
    av_log_set_level(AV_LOG_ERROR);
    std::unique_ptr<PendingFile> file = PendingFile::create(path, replace, status);
    if (!file) return nullptr;
    // Formats that do not move take the PNG setup and a limit of one frame; a moving format other
    // than WebM takes MP4.
    bool still = !exporting::rowOf(video.format).moving;
    const CodecSetup& setup = still ? kPng : video.format == Format::Webm ? kWebm : kMp4;
    std::unique_ptr<CodecOutput> out = CodecOutput::open(setup, video, std::move(file), path, status);
    if (!out) return nullptr;
    auto e = std::make_unique<VideoEncoder>(std::move(out), video, setup.pixelFormat, still ? 1 : 0);
    if (e->ready()) return e;
    // Returning drops the encoder and its output without close(), so the file is not committed.
    status = {"out of memory"};
    return nullptr;
}

}  // namespace platform
