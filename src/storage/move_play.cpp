#include "storage/files.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"

namespace storage {

namespace {

constexpr size_t kPlaybookDigit = 65;  // the 66th character of a play file name

}  // namespace

void deletePlay(const Files& files, const std::string& fileName) { files.deleteTable(fileName); }

MoveResult movePlay(const Files& files, const std::string& fileName, int destination) {
    if (!isPlayFileName(fileName) || fileName.size() <= kPlaybookDigit || destination < 1 || destination > 9)
        return MoveResult::Failed;
    // Only the playbook digit changes: the name, the PIN and the rest stay as they are.
    std::string moved = fileName;
    moved[kPlaybookDigit] = char('0' + destination);
    // Copying a file onto itself and removing it would lose the play.
    if (moved == fileName) return MoveResult::AlreadyThere;
    switch (files.copyFile(fileName, moved, true)) {
    case Files::CopyResult::SourceMissing: return MoveResult::SourceMissing;
    case Files::CopyResult::Failed: return MoveResult::Failed;
    case Files::CopyResult::Copied: break;
    }
    deletePlay(files, fileName);
    return MoveResult::Moved;
}

}  // namespace storage
