// An export on a worker thread of its own, or in steps on the app's loop where the tools have
// no threads. It never touches the app: it works on its own copy of the play and reports on
// the app's loop, its progress while it runs and then its end.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/runtime.h"
#include "export/clip_writer.h"
#include "export/export_clip.h"

namespace exporting {

class ExportJob {
public:
    // `onProgress` gets the whole percent done each time it grows; `onEnd` the outcome. Both
    // run on the app's loop; `tools` outlives the job.
    ExportJob(engine::Runtime& runtime, Clip clip, ExportRequest request, VideoTools& tools, std::string assetsDir,
              std::function<void(int percent)> onProgress, std::function<void(const model::Result<>&)> onEnd);
    // Cancels an export still running and waits for its thread: the file is not written then.
    ~ExportJob();
    ExportJob(const ExportJob&) = delete;
    ExportJob& operator=(const ExportJob&) = delete;

private:
    // Steps for up to this long in each display frame, so that the editor stays in use.
    static constexpr double kStepsMs = 8;
    void runSteps();

    std::atomic<bool> cancel_{false};
    std::thread thread_;
    // In steps: the writer, the clip it writes and the timer of its next steps.
    engine::Runtime* runtime_ = nullptr;
    Clip clip_;
    std::unique_ptr<ClipWriter> writer_;
    engine::TimerId next_ = 0;
    std::function<void(int)> onProgress_;
    std::function<void(const model::Result<>&)> onEnd_;
    int shown_ = 0;
};

}  // namespace exporting
