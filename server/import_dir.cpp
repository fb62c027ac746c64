#include "server/import_dir.h"

#include "server/upload.h"

namespace server {

StoreResult<ImportCount> importDirectory(DirectoryStore& from, PostgresStore& to) {
    ImportCount count;
    StoreResult<std::vector<ListedPlay>> plays = from.everyPlay();
    if (!plays.error.empty()) return {StoreStatus::Failed, plays.error};
    for (const ListedPlay& play : plays.value) {
        StoreResult<std::string> bytes = from.read(play.fileName);
        if (!bytes.ok()) {
            count.refusals.push_back(play.fileName + ": its file could not be read");
            continue;
        }
        if (UploadCheck check = checkPlayContent(bytes.value); !check.accepted()) {
            count.refusals.push_back(play.fileName + ": " + check.reason);
            continue;
        }
        StoreResult<bool> copied = to.copyIn(play, bytes.value, from.ownerOf(play.fileName));
        if (copied.status == StoreStatus::Unavailable) return {StoreStatus::Unavailable, copied.error};
        if (!copied.ok()) {
            count.refusals.push_back(play.fileName + ": " + copied.error);
            continue;
        }
        ++count.copied;
    }
    return count;
}

}  // namespace server
