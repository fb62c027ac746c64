#include "storage/files.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"

namespace storage {

namespace {

constexpr size_t kPlaybookDigit = 65;  // the 66th character of a play file name

}  // namespace

void deletePlay(const Files& files, const std::string& fileName) { files.deleteTable(fileName); }

model::Result<bool, FileFailure> movePlay(const Files& files, const std::string& fileName, int destination) {
    if (!isPlayFileName(fileName) || fileName.size() <= kPlaybookDigit)
        return {FileFailure::Failed, fileName + " is not a play file name"};
    if (destination < 1 || destination > 9) return {FileFailure::Failed, "there is no playbook " + std::to_string(destination)};
    // Only the playbook digit changes: the name, the PIN and the rest stay as they are.
    std::string moved = fileName;
    moved[kPlaybookDigit] = char('0' + destination);
    // Copying a file onto itself and removing it would lose the play.
    if (moved == fileName) return false;
    if (auto copied = files.copyFile(fileName, moved, true); !copied.ok()) return {copied.kind, std::move(copied.error)};
    deletePlay(files, fileName);
    return true;
}

}  // namespace storage
