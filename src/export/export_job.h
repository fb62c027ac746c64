// An export on a worker thread of its own. It never touches the app: it works on its own copy
// of the play and reports on the app's loop, its progress while it runs and then its end.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/runtime.h"
#include "export/export_clip.h"

namespace exporting {

class ExportJob {
public:
    // `onProgress` gets the whole percent done each time it grows; `onEnd` the outcome. Both
    // run on the app's loop; `tools` outlives the job.
    ExportJob(engine::Runtime& runtime, Clip clip, ExportRequest request, VideoTools& tools,
              std::function<void(int percent)> onProgress, std::function<void(const Status&)> onEnd);
    // Cancels an export still running and waits for its thread: the file is not written then.
    ~ExportJob();
    ExportJob(const ExportJob&) = delete;
    ExportJob& operator=(const ExportJob&) = delete;

private:
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace exporting
