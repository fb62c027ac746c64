// Playing a clip into a file: every play frame drawn as playback shows it, one video frame
// each, then the last one held for a second.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "export/clip.h"
#include "export/video_output.h"

namespace exporting {

struct ExportRequest {
    VideoSettings video;
    int first = 1, last = 0;  // play frames, 1-based and inclusive; last 0: the play's end
    std::string path;
    bool replace = true;
};

// The format a file name's extension asks for (.mp4, .webm, .gif, .png, in any case).
std::optional<Format> formatOfPath(const std::string& path);
// The extension of the format, with its dot.
const char* extensionOf(Format format);
// The pixel size for a width: the 1024 x 768 content scaled evenly, the height rounded to
// an even number.
VideoSettings scaledTo(Format format, int width, int fps);

// The video frames of `frames` play frames: one each and a second of the last one.
int videoFrameCount(int frames, int fps);

// The most frames a second a file of the format plays truly: a GIF's delays are hundredths
// of a second, and players stretch those under two.
int maxFps(Format format);
// One video frame per play frame at the pace the app plays back: a frame every
// `playbackDelayMs`, at most one a display frame (60 a second), within what the format holds.
int playbackFps(int playbackDelayMs, Format format);

// Called after each frame written, with the frames done and the frames in all.
using Progress = std::function<void(int done, int total)>;

// Writes the clip. Fails with a reason (a bad range, a clip with nothing to play, a file
// that cannot be written, `cancel` set) and then leaves no file behind.
model::Result<> exportClip(const Clip& clip, const ExportRequest& request, VideoTools& tools, const std::string& assetsDir,
                  const Progress& progress = nullptr, const std::atomic<bool>* cancel = nullptr);

}  // namespace exporting
