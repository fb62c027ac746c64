// One encoder feeding one muxer that writes a pending file: what every export format has in
// common. Frames go in; packets come out and are written; close() ends the file.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>
#include <string>
#include <vector>

#include "export/video_output.h"
#include "platform/video/pending_file.h"

namespace platform {

// "REASON" of an FFmpeg error code.
std::string avErrorText(int code);

struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
// A frame with buffers of its own.
FramePtr newFrame(int width, int height, AVPixelFormat format);
// A frame on the picture's pixels, without copying them.
FramePtr frameOn(const exporting::Picture& picture);

struct CodecSetup {
    const char* muxer;  // FFmpeg's name of the file format
    const char* codec;  // and of the encoder
    AVPixelFormat pixelFormat;
    std::vector<std::pair<const char*, const char*>> codecOptions, muxerOptions;
};

class CodecOutput {
public:
    // Opens the encoder and the file; nothing, with the reason, when either fails.
    static std::unique_ptr<CodecOutput> open(const CodecSetup& setup, const exporting::VideoSettings& video,
                                             std::unique_ptr<PendingFile> file, const std::string& path,
                                             model::Result<>& status);
    ~CodecOutput();

    // Encodes a frame (its pts set by the caller) and writes what comes out.
    model::Result<> send(const AVFrame* frame);
    // Flushes the encoder, ends the file and gives it its name.
    model::Result<> close();

private:
    CodecOutput(std::unique_ptr<PendingFile> file, std::string path);
    model::Result<> failed(int code) const;
    std::unique_ptr<PendingFile> file_;
    std::string path_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVPacket* packet_ = nullptr;
};

}  // namespace platform
