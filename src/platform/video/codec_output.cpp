/*
 * Drives one FFmpeg encoder and the muxer behind it, and supplies the frames they work on. open()
 * builds the contexts in the order FFmpeg requires, send() passes in a frame and writes every
 * packet that is ready, and close() drains the encoder, ends the file and commits it. An object
 * whose open() failed part way is cleaned up by the destructor, and FFmpeg's error codes become
 * results through failed().
 */
#include "platform/video/codec_output.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace platform {

std::string avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

FramePtr newFrame(int width, int height, AVPixelFormat format) {
    FramePtr frame(av_frame_alloc());
    if (!frame) return nullptr;
    frame->width = width;
    frame->height = height;
    frame->format = format;
    // Sizes the planes from the width, height and format, which must therefore be set first;
    // alignment 0 lets FFmpeg choose.
    if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
    return frame;
}

FramePtr frameOn(const exporting::Picture& picture) {
    FramePtr frame(av_frame_alloc());
    if (!frame) return nullptr;
    frame->width = picture.width;
    frame->height = picture.height;
    frame->format = AV_PIX_FMT_BGRA;
    // No buffer reference is attached, so freeing the frame leaves the pixels alone and the
    // picture must outlive it. AVFrame has no const data pointer; use the frame only as a source.
    frame->data[0] = const_cast<std::uint8_t*>(picture.pixels);
    frame->linesize[0] = picture.stride;
    return frame;
}

namespace {

// Web video's colours: BT.709 in the limited range, tagged so that every player reads it so.
void tagColours(AVCodecContext* c) {
    // These only label the stream; the conversion to limited-range BT.709 happens in
    // newConversion.
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
}

// The caller frees the result. An empty list gives null, which FFmpeg takes as no options.
AVDictionary* dictionaryOf(const std::vector<std::pair<const char*, const char*>>& options) {
    AVDictionary* d = nullptr;
    for (const auto& [key, value] : options) av_dict_set(&d, key, value, 0);
    return d;
}

}  // namespace

CodecOutput::CodecOutput(std::unique_ptr<PendingFile> file, std::string path)
    : file_(std::move(file)), path_(std::move(path)) {}

// Works after any stage of open(), as the free functions accept null. stream_ belongs to format_
// and goes with it. file_ is destroyed after this body, once the handle on it is closed.
CodecOutput::~CodecOutput() {
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    if (format_) {
        if (format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
    }
}

model::Result<> CodecOutput::failed(int code) const {
    // System errors about the disk or permissions go to writeFailure as plain errno values: ENOSPC
    // arrives as -28 on Linux and is passed as 28.
    if (code == AVERROR(ENOSPC) || code == AVERROR(EFBIG) || code == AVERROR(EIO) || code == AVERROR(EACCES))
        return writeFailure(path_, AVUNERROR(code));
    return {"cannot encode " + path_ + ": " + avErrorText(code)};
}

std::unique_ptr<CodecOutput> CodecOutput::open(const CodecSetup& setup, const exporting::VideoSettings& video,
                                               std::unique_ptr<PendingFile> file, const std::string& path,
                                               model::Result<>& status) {
    std::unique_ptr<CodecOutput> out(new CodecOutput(std::move(file), path));
    const AVCodec* codec = avcodec_find_encoder_by_name(setup.codec);
    if (!codec) {
        status = {std::string("this FFmpeg has no ") + setup.codec + " encoder"};
        return nullptr;
    }
    const std::string& url = out->file_->writePath();
    int e = avformat_alloc_output_context2(&out->format_, nullptr, setup.muxer, url.c_str());
    if (e < 0) {
        status = out->failed(e);
        return nullptr;
    }
    out->codec_ = avcodec_alloc_context3(codec);
    out->packet_ = av_packet_alloc();
    out->stream_ = avformat_new_stream(out->format_, nullptr);
    if (!out->codec_ || !out->packet_ || !out->stream_) {
        status = out->failed(AVERROR(ENOMEM));
        return nullptr;
    }
    AVCodecContext* c = out->codec_;
    c->width = video.width;
    c->height = video.height;
    // One tick is one frame, so callers number frames 0, 1, 2; at 25 fps, pts 50 is two seconds
    // in.
    c->time_base = {1, video.fps};
    c->framerate = {video.fps, 1};
    c->pix_fmt = setup.pixelFormat;
    c->thread_count = 0;  // as many threads as the encoder finds cores for
    if (setup.pixelFormat == AV_PIX_FMT_YUV420P) tagColours(c);
    // Formats such as MP4 keep the codec's headers in the file header instead of the packets. The
    // flag has to be set before the codec is opened.
    if (out->format_->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* codecOptions = dictionaryOf(setup.codecOptions);
    e = avcodec_open2(c, codec, &codecOptions);
    av_dict_free(&codecOptions);
    // Has to follow avcodec_open2, which fills in the codec's header data. From here on each step
    // runs only if e is still good, so the first error is the one reported and both dictionaries
    // get freed.
    if (e >= 0) e = avcodec_parameters_from_context(out->stream_->codecpar, c);
    out->stream_->time_base = c->time_base;
    out->stream_->avg_frame_rate = c->framerate;
    if (e >= 0) e = avio_open(&out->format_->pb, url.c_str(), AVIO_FLAG_WRITE);
    AVDictionary* muxerOptions = dictionaryOf(setup.muxerOptions);
    if (e >= 0) e = avformat_write_header(out->format_, &muxerOptions);
    av_dict_free(&muxerOptions);
    if (e < 0) {
        status = out->failed(e);
        return nullptr;
    }
    return out;
}

model::Result<> CodecOutput::send(const AVFrame* frame) {
    int e = avcodec_send_frame(codec_, frame);
    if (e < 0) return failed(e);
    // One frame may yield no packet or several. EAGAIN means the encoder wants more input, EOF
    // that a flush is complete.
    for (;;) {
        e = avcodec_receive_packet(codec_, packet_);
        if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return {};
        if (e < 0) return failed(e);
        // Writing the header may have changed the stream's time base. From 1/30 to 1/15360, for
        // example, pts 3 becomes 1536.
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        e = av_interleaved_write_frame(format_, packet_);
        if (e < 0) return failed(e);
        // Writes are buffered, so a failed one may show up here rather than in the return value.
        if (format_->pb->error < 0) return failed(format_->pb->error);
    }
}

model::Result<> CodecOutput::close() {
    // A null frame starts the flush; the encoder takes no more frames after it.
    if (model::Result<> s = send(nullptr); !s.ok()) return s;
    int e = av_write_trailer(format_);
    if (e >= 0 && format_->pb->error < 0) e = format_->pb->error;
    // Runs even after an error, and nulls pb so the destructor does not close it again. Closing
    // writes out the last buffered bytes, so its result counts too.
    int closed = avio_closep(&format_->pb);
    if (e >= 0) e = closed;
    if (e < 0) return failed(e);
    // Reached only when everything was written and closed without error, so an incomplete file is
    // not committed.
    return file_->commit();
}

}  // namespace platform
