#include "server/play_owners.h"

#include "server/edit_token.h"
#include "server/line_table.h"
#include "storage/play_name.h"

namespace server {

PlayOwners::PlayOwners(std::filesystem::path dir) : table_(std::move(dir) / "owners") {
    LineTable table = readLineTable(table_);
    problem_ = std::move(table.error);
    endsMidLine_ = table.endsMidLine;
    // A line cut short by a crash, or anything else that is not "HASH NAME", is skipped; the
    // first owner of a name stays its owner.
    for (const std::string& line : table.lines) {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        std::string hash = line.substr(0, space), name = line.substr(space + 1);
        if (isEditTokenHash(hash) && storage::isWellFormedPlayFileName(name)) hashByName_.try_emplace(name, hash);
    }
}

std::optional<std::string> PlayOwners::hashOf(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = hashByName_.find(name);
    if (it == hashByName_.end()) return std::nullopt;
    return it->second;
}

model::Result<> PlayOwners::setOwner(const std::string& name, const std::string& hash) {
    std::lock_guard lock(mutex_);
    if (hashByName_.contains(name)) return {"the play has an owner already"};
    if (model::Result<> appended = appendToLineTable(table_, hash + " " + name + "\n", endsMidLine_); !appended.ok())
        return appended;
    endsMidLine_ = false;
    hashByName_.emplace(name, hash);
    return {};
}

}  // namespace server
