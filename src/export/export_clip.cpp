/*
 * Exports a clip with two threads and works out the sizes, rates and frame counts that an export
 * uses. exportClip checks the span, opens the encoder and gives it the palette samples. After that
 * one thread draws pictures into a bounded queue while the calling thread encodes them, and the
 * file is finished only if the frames all got through.
 */
#include "export/export_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <thread>

#include "export/clip_frames.h"
#include "export/picture_queue.h"
#include "engine/runtime.h"

namespace exporting {

namespace {

constexpr const char* kCancelled = "the export was cancelled";
// Pictures drawn ahead of the encoder at most.
constexpr int kQueuedPictures = 3;

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

// A GIF's palette: `wanted` pictures spread evenly over the video frames, drawn on a stage
// of their own so that the frames afterwards start from the play's first frame again.
model::Result<> addSamples(Encoder& encoder, const Clip& clip, const ExportRequest& r, int last, int total,
                  FrameDrawer& drawer, const std::string& assetsDir, const std::atomic<bool>* cancel) {
    // With no more samples than video frames, the sample positions are all different, so the
    // rising i meets each in turn: 4 samples of 10 frames fall on 0, 3, 6 and 9.
    int wanted = std::min(encoder.samplesWanted(), total);
    if (wanted <= 0) return {};
    PlayStage stage(clip, assetsDir);
    int next = 0;  // the sample to take next
    for (int i = 0; i < total && next < wanted; ++i) {
        stage.show(playFrameOf(i, r.first, last));
        if (i != sampleFrameOf(next, wanted, total)) continue;
        if (cancelled(cancel)) return {kCancelled};
        if (model::Result<> s = encoder.addSample(drawer.draw(stage.root())); !s.ok()) return s;
        ++next;
    }
    return {};
}

// Encodes the pictures the queue brings, `total` of them unless the drawing stops short (when
// the export is cancelled).
model::Result<> encodeQueued(Encoder& encoder, PictureQueue& queue, int total, const Progress& progress) {
    for (int i = 0; i < total; ++i) {
        std::unique_ptr<PictureQueue::Slot> slot = queue.take();
        // No slot means that the queue was closed before all the pictures came.
        if (!slot) return {kCancelled};
        if (model::Result<> s = encoder.addFrame(slot->picture); !s.ok()) return s;
        queue.giveBack(std::move(slot));
        if (progress) progress(i + 1, total);
    }
    return {};
}

}  // namespace

std::optional<Format> formatOfPath(const std::string& path) {
    // Looking for a slash as well keeps a dot in a directory name from counting: "my.clips/goal"
    // stops at the slash and has no format, while "goal.gif" gives "gif".
    auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return std::nullopt;
    return formatOfExtension(std::string_view(path).substr(dot + 1));
}

const char* extensionOf(Format format) { return rowOf(format).extension; }

VideoSettings scaledTo(Format format, int width, int fps) {
    VideoSettings v;
    v.format = format;
    v.width = width;
    // Keeps the full size's proportions and rounds to the nearest even height by rounding half of
    // it and doubling: an exact height of 404.6 becomes 404, and 405 becomes 406.
    v.height = 2 * int(double(width) * VideoSettings::kFullHeight / VideoSettings::kFullWidth / 2 + 0.5);
    v.fps = fps;
    return v;
}

// Adds one second's worth of frames, in which the last play frame is held: 30 frames at 10 fps
// make 40 video frames, or 4 seconds.
int videoFrameCount(int frames, int fps) { return frames + fps; }

int maxFps(Format format) { return rowOf(format).maxFps; }

int playbackFps(int playbackDelayMs, Format format) {
    // A delay shorter than a display frame counts as one, which also avoids dividing by zero: 0 ms
    // gives 60 fps and 100 ms gives 10, before the format's own limit.
    double ms = std::max(double(playbackDelayMs), engine::kFrameMs);
    return std::min(int(std::lround(1000 / ms)), maxFps(format));
}

model::Result<> spanOf(const Clip& clip, const ExportRequest& r, Span& span) {
    int n = int(clip.frames.size());
    // Play frames count from 1, and a last of 0 means the end of the play. An empty clip gets last
    // = 0, which is below any valid first, so it is refused.
    int last = r.last == 0 ? n : r.last;
    if (r.first < 1 || last < r.first || last > n)
        return {"frames " + std::to_string(r.first) + "-" + std::to_string(last) + " are not in the play (it has " +
                std::to_string(n) + " frames)"};
    bool still = !rowOf(r.video.format).moving;
    if (!still && last == r.first) return {"one frame is nothing to play: a video needs two frames or more"};
    // A still format gets a single picture, that of the first frame, however long the range. For a
    // video, frames 3-12 at 10 fps make 10 + 10 = 20.
    span = {last, still ? 1 : videoFrameCount(last - r.first + 1, r.video.fps)};
    return {};
}

model::Result<> exportClip(const Clip& clip, const ExportRequest& r, VideoTools& tools, const std::string& assetsDir,
                  const Progress& progress, const std::atomic<bool>* cancel) {
    Span span;
    if (model::Result<> s = spanOf(clip, r, span); !s.ok()) return s;
    const int last = span.last, total = span.total;

    model::Result<> opened;
    std::unique_ptr<Encoder> encoder = tools.encoder(r.video, r.path, r.replace, opened);
    if (!encoder) return opened;
    std::unique_ptr<FrameDrawer> drawer = tools.drawer(r.video);
    // Done before the drawing thread starts, so the two never use the drawer at the same time.
    if (model::Result<> s = addSamples(*encoder, clip, r, last, total, *drawer, assetsDir, cancel); !s.ok()) return s;

    // One thread draws the frames while this one encodes them.
    PictureQueue queue(kQueuedPictures);
    std::thread drawing([&] {
        FramePictures pictures(clip, assetsDir, *drawer, r.first, last);
        for (int i = 0; i < total && !cancelled(cancel); ++i)
            if (!queue.push(pictures.next())) break;
        queue.close();
    });
    model::Result<> status = encodeQueued(*encoder, queue, total, progress);
    // When encoding stops early, nothing takes pictures any more; closing the queue ends the
    // drawing loop so that join can return. The join must come before any return, as the thread
    // uses this function's locals.
    queue.close();
    drawing.join();
    if (!status.ok()) return status;
    return encoder->finish();
}

}  // namespace exporting
