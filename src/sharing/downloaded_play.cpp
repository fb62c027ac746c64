/*
 * Takes a download from its temporary file to a stored play. The content is checked first and the
 * file then renamed over the play, so the play is never written piece by piece.
 */
#include "sharing/downloaded_play.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "storage/files.h"
#include "storage/play_name.h"

namespace sharing {

namespace {

// Only the document's top level is kept: the play test needs no more, and a large play then
// costs no memory.
bool holdsPlayDocument(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    auto keepTopLevel = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 1; };
    // The last argument turns exceptions off: malformed JSON comes back as a discarded value for
    // isPlayDocument to judge.
    return storage::isPlayDocument(nlohmann::json::parse(in, keepTopLevel, false));
}

}  // namespace

Download newDownload(const std::string& name, int& downloadsStarted) {
    // With two downloads already started, "a.play" gets ".a.play.3.part".
    return {name, "." + name + "." + std::to_string(++downloadsStarted) + ".part"};
}

storage::WriteResult keepDownloadedPlay(const storage::Files& files, const Download& download) {
    const std::string temporary = files.pathOf(download.temporary);
    const std::string target = files.pathOf(download.name);
    // The result starts as a failure and becomes a default one, which means success, only after
    // the rename has worked.
    storage::WriteResult kept{"the answer is not a play"};
    if (holdsPlayDocument(temporary)) {
        std::error_code ec;
        std::filesystem::rename(temporary, target, ec);
        kept = ec ? storage::writeFailure("rename " + temporary + " to " + target, ec.value()) : storage::WriteResult{};
    }
    if (!kept) discardDownload(files, download);
    return kept;
}

bool replacesAnotherPlay(const storage::Files& files, const Download& download) {
    const std::string temporary = files.pathOf(download.temporary);
    std::string stored, downloaded;
    constexpr std::size_t kAnySize = std::size_t(1) << 30;
    if (storage::readRegularFile(files.pathOf(download.name), kAnySize, stored)) return false;  // none stored
    // An unreadable download or one without a play answers false, which leaves it to
    // keepDownloadedPlay to say why.
    if (!holdsPlayDocument(temporary) || storage::readRegularFile(temporary, kAnySize, downloaded)) return false;
    return stored != downloaded;
}

void discardDownload(const storage::Files& files, const Download& download) {
    // With an error code, remove does not throw on a file system error, and a file already gone is
    // no error.
    std::error_code ec;
    std::filesystem::remove(files.pathOf(download.temporary), ec);
}

}  // namespace sharing
