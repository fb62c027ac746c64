#include "export/export_job.h"

namespace exporting {

ExportJob::ExportJob(engine::Runtime& runtime, Clip clip, ExportRequest request, VideoTools& tools,
                     std::function<void(int)> onProgress, std::function<void(const Status&)> onEnd) {
    thread_ = std::thread([this, &runtime, &tools, clip = std::move(clip), request = std::move(request),
                           onProgress = std::move(onProgress), onEnd = std::move(onEnd)] {
        int shown = 0;
        auto progress = [&](int done, int total) {
            int percent = int(long(done) * 100 / total);
            if (percent == shown) return;
            shown = percent;
            runtime.post([onProgress, percent] { onProgress(percent); });
        };
        Status status = exportClip(clip, request, tools, progress, &cancel_);
        runtime.post([onEnd, status] { onEnd(status); });
    });
}

ExportJob::~ExportJob() {
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace exporting
