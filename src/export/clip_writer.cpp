/*
 * Spreads an export over many calls: open() once, then step() until finished() is true or a step
 * fails. The counters carry the position between calls, through the palette samples first, then
 * the video frames, then the closing of the file.
 */
#include "export/clip_writer.h"

namespace exporting {

ClipWriter::ClipWriter(const Clip& clip, ExportRequest request, VideoTools& tools, std::string assetsDir)
    : clip_(clip), request_(std::move(request)), tools_(tools), assetsDir_(std::move(assetsDir)) {}

model::Result<> ClipWriter::open() {
    if (model::Result<> s = spanOf(clip_, request_, span_); !s.ok()) return s;
    model::Result<> opened;
    encoder_ = tools_.encoder(request_.video, request_.path, request_.replace, opened);
    if (!encoder_) return opened;
    drawer_ = tools_.drawer(request_.video);
    samplesWanted_ = std::min(encoder_->samplesWanted(), span_.total);
    // The samples are drawn on a stage of their own, so the frames start from the first again.
    if (samplesWanted_ > 0) sampleStage_.emplace(clip_, assetsDir_);
    return {};
}

model::Result<> ClipWriter::step() {
    if (samplesDone_ < samplesWanted_) {
        int at = sampleFrameOf(samplesDone_, samplesWanted_, span_.total);
        // Shows the frames between two samples as well. With 3 samples of 9 frames, taken at 0, 4
        // and 8, the second step shows frames 1 to 4 and draws only 4.
        for (; sampleFrame_ <= at; ++sampleFrame_) sampleStage_->show(playFrameOf(sampleFrame_, request_.first, span_.last));
        ++samplesDone_;
        return encoder_->addSample(drawer_->draw(sampleStage_->root()));
    }
    if (framesDone_ < span_.total) {
        if (!pictures_) pictures_.emplace(clip_, assetsDir_, *drawer_, request_.first, span_.last);
        ++framesDone_;
        return encoder_->addFrame(pictures_->next());
    }
    // Set even when finish() fails, so the caller must look at the result too.
    finished_ = true;
    return encoder_->finish();
}

}  // namespace exporting
