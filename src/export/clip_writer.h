// An export taken one step at a time, for a platform where it cannot have a thread of its own
// (a browser tab): each step adds one palette sample or one video frame, drawn and encoded on
// the caller's thread, and the last one finishes the file. What it writes is what exportClip
// writes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "export/clip_frames.h"

namespace exporting {

class ClipWriter {
public:
    // `clip` and `tools` outlive the writer.
    ClipWriter(const Clip& clip, ExportRequest request, VideoTools& tools, std::string assetsDir);
    // Checks the request and opens the file; a failure ends the export (nothing is written).
    model::Result<> open();
    // The next step; a failure ends the export and leaves no file behind.
    model::Result<> step();
    [[nodiscard]] bool finished() const { return finished_; }
    // The video frames encoded, of `total()`.
    int framesDone() const { return framesDone_; }
    int total() const { return span_.total; }

private:
    const Clip& clip_;
    ExportRequest request_;
    VideoTools& tools_;
    std::string assetsDir_;
    Span span_;
    std::unique_ptr<Encoder> encoder_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::optional<PlayStage> sampleStage_;
    int samplesWanted_ = 0, samplesDone_ = 0, sampleFrame_ = 0;
    std::optional<FramePictures> pictures_;
    int framesDone_ = 0;
    bool finished_ = false;
};

}  // namespace exporting
