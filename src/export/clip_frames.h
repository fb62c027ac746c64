// What an export draws, shared by the export on two threads (export_clip.cpp) and the one in
// steps on the app's loop (clip_writer.cpp): which play frame each video frame shows, which
// video frames make a GIF's palette, and the pictures of the video frames in order.
#pragma once

#include <algorithm>

#include "export/export_clip.h"
#include "export/play_stage.h"
#include "export/video_output.h"

namespace exporting {

// The frames a request exports: its last play frame and the video frames in all.
struct Span {
    int last = 0, total = 0;
};
// The request's span, or why it has none (frames outside the play, one frame for a video).
model::Result<> spanOf(const Clip& clip, const ExportRequest& request, Span& span);

// The play frame that video frame i (from 0) shows.
inline int playFrameOf(int i, int first, int last) { return std::min(first + i, last); }

// The video frame of palette sample s of `wanted`, spread evenly over `total` video frames
// with the first and the last among them.
inline int sampleFrameOf(int s, int wanted, int total) { return wanted > 1 ? int(long(s) * (total - 1) / (wanted - 1)) : 0; }

// The pictures of video frames 0, 1, 2 ... in order, on a stage of its own; the held last
// frame is drawn once.
class FramePictures {
public:
    FramePictures(const Clip& clip, const std::string& assetsDir, FrameDrawer& drawer, int first, int last)
        : stage_(clip, assetsDir), drawer_(drawer), first_(first), last_(last) {}
    const Picture& next() {
        int frame = playFrameOf(i_, first_, last_);
        if (i_ == 0 || frame != playFrameOf(i_ - 1, first_, last_)) {
            stage_.show(frame);
            picture_ = drawer_.draw(stage_.root());
        }
        ++i_;
        return picture_;
    }

private:
    PlayStage stage_;
    FrameDrawer& drawer_;
    int first_, last_, i_ = 0;
    Picture picture_;
};

}  // namespace exporting
