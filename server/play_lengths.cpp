/*
 * Answers from remembered frame counts; on a miss it reads the play, counts its frames and
 * remembers them.
 */
#include "server/play_lengths.h"

#include "server/play_summary.h"

namespace server {

namespace {

// Versions remembered at most; past it the memory starts again.
constexpr std::size_t kMostVersions = 100000;

}  // namespace

std::string PlayLengths::lengthOf(const ListedPlay& play, const Read& read) {
    const Version version{play.fileName, play.storedAt};
    {
        std::lock_guard lock(mutex_);
        if (auto found = frames_.find(version); found != frames_.end()) return playLengthText(found->second);
    }
    // No lock is held here, so a slow read blocks no other lookup; two callers may both count one
    // version.
    model::Result<std::string, StoreStatus> bytes = read();
    // A failure is not remembered, so the next call reads again.
    if (!bytes.ok()) return {};
    const int frames = summaryOf(play.fileName, bytes.value).frames;
    std::lock_guard lock(mutex_);
    if (frames_.size() >= kMostVersions) frames_.clear();
    frames_[version] = frames;
    return playLengthText(frames);
}

}  // namespace server
