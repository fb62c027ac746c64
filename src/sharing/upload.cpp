#include "sharing/upload.h"

#include <optional>

#include "app/context.h"
#include "app/modal.h"
#include "gui/kit.h"
#include "sharing/transfer_bar.h"
#include "storage/files.h"
#include "storage/play_document.h"

namespace sharing {

namespace {

constexpr double kBarStep = 0.2;

// The file's bytes exactly as stored; nothing when it cannot be read (or is no regular file:
// a FIFO in its place would wait for a writer for good).
std::optional<std::string> readPlayFile(const app::Context& ctx, const std::string& name) {
    std::string bytes;
    if (!storage::isPlainFileName(name) ||
        storage::readRegularFile(ctx.files->pathOf(name), storage::kMaxPlayFileBytes, bytes))
        return std::nullopt;
    return bytes;
}

}  // namespace

void ShowResponse(app::Context& ctx, const std::string& question) {
    ctx.modal.windowOpen = true;
    ctx.modal.showWindow = true;
    app::showQuestion(ctx, question, [&ctx](int button) {
        if (button == 1) uploadPlay(ctx);
        ctx.runtime.after(200, [&ctx] {
            ctx.modal.windowOpen = false;
            ctx.modal.showWindow = false;
        });
    });
}

void uploadPlay(app::Context& ctx) {
    std::optional<std::string> bytes = readPlayFile(ctx, ctx.fileName);
    if (!bytes) {
        ctx.debugger.print("uploadPlay: cannot read " + ctx.fileName);
        return;
    }
    beginTransferOnBar(ctx);
    if (!ctx.http) return networkListener(ctx, app::noNetwork());
    std::string body = "image_file=" + ctx.http->base64(*bytes) + "&image_filename=" + ctx.fileName;
    ctx.http->post(ctx.settings.defaultURL + "hkupload.php", std::move(body),
                   [&ctx](const app::HttpEvent& event) { networkListener(ctx, event); });
}

void networkListener(app::Context& ctx, const app::HttpEvent& event) {
    using Phase = app::HttpEvent::Phase;
    if (event.phase == Phase::Progress) return stepTransferBar(ctx, kBarStep);
    endTransferOnBar(ctx);
    if (event.phase == Phase::Failed) {
        ctx.debugger.print("upload: " + event.error);
        return app::showAlert(ctx, "Can't connect to server, please check internet settings and try again.");
    }
    if (!event.succeeded()) {
        ctx.debugger.print("upload: the server answered " + std::to_string(event.status));
        return app::showAlert(ctx, "Upload failed, please try again later.");
    }
    app::showAlert(ctx, "Thanks for sharing.");
}

}  // namespace sharing
