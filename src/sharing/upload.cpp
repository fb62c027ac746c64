#include "sharing/upload.h"
#include "editor/editor.h"

#include <optional>

#include "app/context.h"
#include "app/modal.h"
#include "gui/kit.h"
#include "sharing/share_link_message.h"
#include "sharing/transfer_bar.h"
#include "storage/files.h"
#include "storage/play_document.h"
#include "storage/share_links.h"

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

// The share id of an answer that carries one, kept for the play; nothing from a server that
// gives no links.
std::optional<std::string> keepShareLink(app::Context& ctx, const app::HttpEvent& event, const std::string& fileName) {
    std::optional<std::string> id = storage::shareIdInLink(event.header("share-link"));
    if (!id) return id;
    if (storage::WriteResult kept = storage::keepShareId(*ctx.files, fileName, *id); !kept)
        ctx.debugger.print("upload: the share link could not be kept: " + kept.error);
    return id;
}

}  // namespace

void ShowResponse(app::Context& ctx, const std::string& question) {
    ctx.modal.windowOpen = true;
    ctx.modal.showWindow = true;
    app::showQuestion(*ctx.kit, question, [&ctx](int button) {
        if (button == 1) uploadPlay(ctx);
        ctx.runtime.after(200, [&ctx] {
            ctx.modal.windowOpen = false;
            ctx.modal.showWindow = false;
        });
    });
}

void uploadPlay(app::Context& ctx) {
    std::optional<std::string> bytes = readPlayFile(ctx, ctx.editor->fileName);
    if (!bytes) {
        ctx.debugger.print("uploadPlay: cannot read " + ctx.editor->fileName);
        return;
    }
    beginTransferOnBar(ctx);
    if (!ctx.http) return networkListener(ctx, app::noNetwork(), ctx.editor->fileName);
    std::string body = "image_file=" + ctx.http->base64(*bytes) + "&image_filename=" + ctx.editor->fileName;
    ctx.http->post(ctx.settings.defaultURL + "hkupload.php", std::move(body),
                   [&ctx, fileName = ctx.editor->fileName](const app::HttpEvent& event) { networkListener(ctx, event, fileName); });
}

void networkListener(app::Context& ctx, const app::HttpEvent& event, const std::string& fileName) {
    using Phase = app::HttpEvent::Phase;
    if (event.phase == Phase::Progress) return stepTransferBar(ctx, kBarStep);
    endTransferOnBar(ctx);
    if (event.phase == Phase::Failed) {
        ctx.debugger.print("upload: " + event.error);
        return app::showAlert(*ctx.kit, ctx.modal, "Can't connect to server, please check internet settings and try again.");
    }
    if (!event.succeeded()) {
        ctx.debugger.print("upload: the server answered " + std::to_string(event.status));
        return app::showAlert(*ctx.kit, ctx.modal, "Upload failed, please try again later.");
    }
    std::optional<std::string> id = keepShareLink(ctx, event, fileName);
    if (!id) return app::showAlert(*ctx.kit, ctx.modal, "Thanks for sharing.");
    std::string link = storage::shareLink(ctx.settings.defaultURL, *id);
    app::showAlert(*ctx.kit, ctx.modal, "Thanks for sharing.", [&ctx, link] { showShareLink(ctx, link); });
}

}  // namespace sharing
