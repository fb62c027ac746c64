/*
 * Asks whether to upload the open play, posts its file and tells the coach how that went. A yes
 * leads to uploadPlay, which reads the file, shows the bar and sends the request; its events go to
 * onUploadAnswer, which steps the bar or, at the end, takes it down and shows a message. The
 * transfer count in SharingState is raised once and lowered once per upload. The callbacks hold
 * Sharing by reference, so it must outlive the request.
 */
#include "sharing/upload.h"

#include <optional>

#include "editor/editor.h"
#include "gui/kit.h"
#include "services/hooks.h"
#include "services/modal.h"
#include "sharing/share_link_message.h"
#include "sharing/sharing.h"
#include "sharing/transfer_bar.h"
#include "storage/files.h"
#include "storage/play_document.h"
#include "storage/share_links.h"

namespace sharing {

namespace {

constexpr double kUploadBarStep = 0.2;
constexpr const char* kOwnedElsewhere =
    "A play with this name was shared from another device; save it under another name to share it.";

// The file's bytes exactly as stored; nothing when it cannot be read (or is no regular file:
// a FIFO in its place would wait for a writer for good).
std::optional<std::string> readPlayFile(const storage::Files& files, const std::string& name) {
    std::string bytes;
    // The name is tested first, so one with a path separator is refused before any file is opened.
    if (!storage::isPlainFileName(name) || storage::readRegularFile(files.pathOf(name), storage::kMaxPlayFileBytes, bytes))
        return std::nullopt;
    return bytes;
}

// The share id of an answer that carries one, kept for the play with the edit token of a
// first upload; nothing from a server that gives no links.
std::optional<std::string> keepShareLink(editor::Editor& ed, const services::HttpEvent& event, const std::string& fileName) {
    std::optional<std::string> id = storage::shareIdInLink(event.header("share-link"));
    // Without a share id nothing is stored, not even an edit token that came along.
    if (!id) return id;
    // A failure to store the id is only logged: the play is already shared, so the coach still
    // gets the link.
    if (model::Result<> kept = storage::keepShareId(*ed.files, fileName, *id, event.header("edit-token")); !kept.ok())
        ed.debugger.print("upload: the share link could not be kept: " + kept.error);
    return id;
}

}  // namespace

void askToUpload(Sharing& sharing) {
    editor::Editor& ed = sharing.ed;
    ed.modal.windowOpen = true;
    ed.modal.windowOpening = true;
    services::showQuestion(*ed.kit, "Upload this play?", [&sharing](int button) {
        if (button == 1) uploadPlay(sharing);
        sharing.ed.runtime.after(200, [&modal = sharing.ed.modal] {
            modal.windowOpen = false;
            modal.windowOpening = false;
        });
    });
}

void uploadPlay(Sharing& sharing) {
    editor::Editor& ed = sharing.ed;
    std::optional<std::string> bytes = readPlayFile(*ed.files, ed.fileName);
    if (!bytes) {
        ed.debugger.print("uploadPlay: cannot read " + ed.fileName);
        return;
    }
    // Begins only after the file was read. The return above ends no transfer, so a count raised
    // earlier would stay up and the bar with it.
    beginTransferOnBar(*ed.kit, ed.screen, sharing.state.barTransfers);
    // Without a network the same listener gets a ready-made event, so the bar just begun is taken
    // down there too.
    if (!sharing.http) return onUploadAnswer(sharing, services::noNetwork(), ed.fileName);
    std::string body = "image_file=" + sharing.http->base64(*bytes) + "&image_filename=" + ed.fileName;
    // A play shared from here before is replaced only with the token its first upload got.
    services::HttpHeaders headers;
    if (std::string token = storage::editTokenOf(*ed.files, ed.fileName); !token.empty())
        headers.emplace_back("Edit-Token", std::move(token));
    // The file name is copied into the callback because another play may be open when the answer
    // comes; the link and token belong to the one sent.
    sharing.http->post(ed.settings.serverUrl + "hkupload.php", std::move(body), headers,
                       [&sharing, fileName = ed.fileName](const services::HttpEvent& event) {
                           onUploadAnswer(sharing, event, fileName);
                       });
}

void onUploadAnswer(Sharing& sharing, const services::HttpEvent& event, const std::string& fileName) {
    using Phase = services::HttpEvent::Phase;
    editor::Editor& ed = sharing.ed;
    if (event.phase == Phase::Progress) return stepTransferBar(*ed.kit, kUploadBarStep);
    // Reached once per upload, for any phase but Progress, and before the branches below, so each
    // outcome gives back its share of the bar.
    endTransferOnBar(*ed.kit, sharing.state.barTransfers);
    if (event.phase == Phase::Failed) {
        ed.debugger.print("upload: " + event.error);
        return services::showAlert(*ed.kit, ed.modal, "Can't connect to server, please check internet settings and try again.");
    }
    // Tested before the general failure below, which would also catch a 403 and hide the reason.
    if (event.status == 403) {
        ed.debugger.print("upload: the server answered 403: the play belongs to another device");
        return services::showAlert(*ed.kit, ed.modal, kOwnedElsewhere);
    }
    if (!event.succeeded()) {
        ed.debugger.print("upload: the server answered " + std::to_string(event.status));
        return services::showAlert(*ed.kit, ed.modal, "Upload failed, please try again later.");
    }
    std::optional<std::string> id = keepShareLink(ed, event, fileName);
    if (id) services::raise(ed.hooks.shareLinkMade);
    if (!id) return services::showAlert(*ed.kit, ed.modal, "Thanks for sharing.");
    std::string link = storage::shareLink(ed.settings.serverUrl, *id);
    // The link dialog is the alert's callback, so the two messages do not open together.
    services::showAlert(*ed.kit, ed.modal, "Thanks for sharing.", [&ed, link] { showShareLink(*ed.kit, ed.modal, ed.runtime, link); });
}

}  // namespace sharing
