/*
 * Runs one export by either of two paths, chosen by tools.threads(): exportClip on a worker
 * thread, or a ClipWriter stepped by timers on the app's loop. Both post onEnd to the loop with
 * its own copy of the callback, because the handler may destroy the job. The destructor stops
 * whichever path is in use.
 */
#include "export/export_job.h"

#include <chrono>

namespace exporting {

ExportJob::ExportJob(engine::Runtime& runtime, Clip clip, ExportRequest request, VideoTools& tools,
                     std::string assetsDir, std::function<void(int)> onProgress,
                     std::function<void(const model::Result<>&)> onEnd) {
    if (!tools.threads()) {
        runtime_ = &runtime;
        clip_ = std::move(clip);
        writer_ = std::make_unique<ClipWriter>(clip_, std::move(request), tools, std::move(assetsDir));
        onProgress_ = std::move(onProgress);
        onEnd_ = std::move(onEnd);
        // A failure to open is posted too, since the caller does not hold the job yet while this
        // constructor runs.
        if (model::Result<> opened = writer_->open(); !opened.ok())
            runtime.post([onEnd = onEnd_, opened] { onEnd(opened); });
        else
            next_ = runtime.after(0, [this] { runSteps(); });
        return;
    }
    thread_ = std::thread([this, &runtime, &tools, clip = std::move(clip), request = std::move(request),
                           assetsDir = std::move(assetsDir), onProgress = std::move(onProgress),
                           onEnd = std::move(onEnd)] {
        int shown = 0;
        auto progress = [&](int done, int total) {
            // Whole percents: of 300 frames, the first two give 0 and post nothing, the third
            // gives 1.
            int percent = int(long(done) * 100 / total);
            if (percent == shown) return;
            shown = percent;
            runtime.post([onProgress, percent] { onProgress(percent); });
        };
        model::Result<> status = exportClip(clip, request, tools, assetsDir, progress, &cancel_);
        runtime.post([onEnd, status] { onEnd(status); });
    });
}

ExportJob::~ExportJob() {
    // The flag is set before the join so that exportClip can stop early; the thread reads cancel_,
    // so it must end before the members go.
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
    if (runtime_) runtime_->cancel(next_);
}

// Steps until the time is up, then again in the next display frame; the end is posted, as the
// thread's is, since it ends the job.
void ExportJob::runSteps() {
    next_ = 0;
    using Clock = std::chrono::steady_clock;
    // The clock is read between steps, not during one, so a slow step can run past the 8 ms.
    const auto until = Clock::now() + std::chrono::duration<double, std::milli>(kStepsMs);
    model::Result<> status;
    while (status.ok() && !writer_->finished() && Clock::now() < until) status = writer_->step();
    if (!status.ok() || writer_->finished()) {
        runtime_->post([onEnd = onEnd_, status] { onEnd(status); });
        return;
    }
    int percent = writer_->total() > 0 ? int(long(writer_->framesDone()) * 100 / writer_->total()) : 0;
    if (percent != shown_) onProgress_(shown_ = percent);
    next_ = runtime_->after(0, [this] { runSteps(); });
}

}  // namespace exporting
