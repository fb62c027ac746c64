#include "server/import_dir.h"

#include "server/upload.h"

namespace server {

model::Result<ImportCount, StoreStatus> importDirectory(DirectoryStore& from, PostgresStore& to) {
    ImportCount count;
    model::Result<std::vector<ListedPlay>, StoreStatus> plays = from.everyPlay();
    if (!plays.error.empty()) return {StoreStatus::Failed, plays.error};
    for (const ListedPlay& play : plays.value) {
        model::Result<std::string, StoreStatus> bytes = from.read(play.fileName);
        if (!bytes.ok()) {
            count.refusals.push_back(play.fileName + ": its file could not be read");
            continue;
        }
        if (auto check = checkPlayContent(bytes.value); !check.ok()) {
            count.refusals.push_back(play.fileName + ": " + check.error);
            continue;
        }
        model::Result<bool, StoreStatus> copied = to.copyIn(play, bytes.value, from.ownerOf(play.fileName));
        if (copied.kind == StoreStatus::Unavailable) return {StoreStatus::Unavailable, copied.error};
        if (!copied.ok()) {
            count.refusals.push_back(play.fileName + ": " + copied.error);
            continue;
        }
        ++count.copied;
    }
    return count;
}

}  // namespace server
