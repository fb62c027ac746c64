/*
 * Gives each download a temporary file, judges what arrived in it, and then moves it over the
 * stored play or removes it. The order is newDownload, judgeDownload once the file is complete,
 * then keepDownloadedPlay or discardDownload.
 */
#include "sharing/downloaded_play.h"

#include <filesystem>
#include <optional>

#include "storage/files.h"
#include "storage/play_document.h"

namespace sharing {

Download newDownload(const std::string& name, int& downloadsStarted) {
    // The counter is raised before use: with 0 so far, "a" gives ".a.1.part" and the next download
    // of it ".a.2.part".
    return {name, "." + name + "." + std::to_string(++downloadsStarted) + ".part"};
}

Downloaded judgeDownload(const storage::Files& files, const Download& download) {
    std::string downloaded;
    // readRegularFile returns an error or nothing, so a true condition means the read failed.
    if (storage::readRegularFile(files.pathOf(download.temporary), storage::kMaxPlayFileBytes, downloaded))
        return Downloaded::NotAPlay;
    std::optional<storage::PlayDocument> doc = storage::parsePlayDocument(downloaded);
    if (!doc || !doc->playersListed) return Downloaded::NotAPlay;
    std::string stored;
    // The stored file may be up to 1 GiB here (1 << 30 bytes), as its bytes are only compared and
    // not parsed.
    constexpr std::size_t kAnySize = std::size_t(1) << 30;
    if (storage::readRegularFile(files.pathOf(download.name), kAnySize, stored)) return Downloaded::Play;  // none stored
    return stored == downloaded ? Downloaded::Play : Downloaded::DifferentPlay;
}

model::Result<> keepDownloadedPlay(const storage::Files& files, const Download& download) {
    const std::string temporary = files.pathOf(download.temporary);
    const std::string target = files.pathOf(download.name);
    std::error_code ec;
    // Both names lie in the same directory, so the rename replaces the stored play in one step.
    std::filesystem::rename(temporary, target, ec);
    if (!ec) return {};
    discardDownload(files, download);
    return storage::writeFailure("rename " + temporary + " to " + target, ec.value());
}

void discardDownload(const storage::Files& files, const Download& download) {
    std::error_code ec;
    // The error code is ignored; passing it keeps a failed removal from throwing.
    std::filesystem::remove(files.pathOf(download.temporary), ec);
}

}  // namespace sharing
