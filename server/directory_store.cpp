#include "server/directory_store.h"

#include "server/edit_token.h"
#include "server/play_list.h"
#include "storage/play_name.h"

namespace server {

namespace {

std::chrono::system_clock::time_point lastWriteOf(const std::filesystem::path& file) {
    std::error_code ec;
    auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return {};
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written));
}

}  // namespace

std::filesystem::path besideStore(const std::filesystem::path& dir, const std::string& suffix) {
    std::filesystem::path plain = dir.lexically_normal();
    if (!plain.has_filename()) plain = plain.parent_path();
    return plain.parent_path() / (plain.filename().string() + suffix);
}

DirectoryStore::DirectoryStore(std::filesystem::path dir, std::filesystem::path shares)
    : plays_(std::move(dir)),
      shareIds_(shares.empty() ? besideStore(plays_.dir(), ".shares") : std::move(shares)),
      owners_(shareIds_.dir()) {}

std::string DirectoryStore::problem() const {
    for (const std::string* problem : {&plays_.problem(), &shareIds_.problem(), &owners_.problem()})
        if (!problem->empty()) return *problem;
    return {};
}

// A play stored without its id or its owner (the tables could not be written) is still stored;
// the result's error says what it lacks, and a later upload gives it what it lacks.
model::Result<StoredPlay, StoreStatus> DirectoryStore::store(const std::string& name, const std::string& bytes,
                                                             std::string_view editToken) {
    if (!storage::isWellFormedPlayFileName(name)) return {StoreStatus::Refused, "not a play file name"};
    std::lock_guard lock(nameLocks_[std::hash<std::string>{}(name) % nameLocks_.size()]);
    const std::optional<std::string> owner = owners_.hashOf(name);
    if (owner && !tokenMatches(editToken, *owner)) return {StoreStatus::Forbidden};
    if (model::Result<> kept = plays_.store(name, bytes); !kept.ok()) return {StoreStatus::Failed, kept.error};
    model::Result<std::string> id = shareIds_.idFor(name);
    model::Result<StoredPlay, StoreStatus> stored(StoredPlay{id.value, ""});
    stored.error = id.error;
    if (owner) return stored;
    const std::string token = newEditToken();
    model::Result<> owned = token.empty() ? model::Result<>{"no random edit token could be made"} : owners_.setOwner(name, editTokenHash(token));
    if (owned.ok()) stored.value.editToken = token;
    else stored.error += (stored.error.empty() ? "" : "; ") + owned.error;
    return stored;
}

model::Result<std::string, StoreStatus> DirectoryStore::read(const std::string& name) { return plays_.read(name); }

model::Result<std::vector<std::string>, StoreStatus> DirectoryStore::listed(std::string_view team) {
    return listedFor(plays_.names(), team);
}

model::Result<std::vector<ListedPlay>, StoreStatus> DirectoryStore::listedWithIds(std::string_view team) {
    return withIds(listed(team).value);
}

model::Result<std::vector<ListedPlay>, StoreStatus> DirectoryStore::everyPlay() { return withIds(plays_.names()); }

model::Result<std::vector<ListedPlay>, StoreStatus> DirectoryStore::withIds(const std::vector<std::string>& names) {
    const model::Result<> given = shareIds_.giveIds(names);  // plays stored before ids existed
    std::vector<ListedPlay> plays;
    for (const std::string& name : names)
        if (std::optional<std::string> id = shareIds_.find(name))
            plays.push_back({name, *id, lastWriteOf(dir() / name)});
    model::Result<std::vector<ListedPlay>, StoreStatus> result(std::move(plays));
    if (!given.ok()) result.error = "plays without a share id are left out: " + given.error;
    return result;
}

model::Result<std::string, StoreStatus> DirectoryStore::nameOf(std::string_view shareId) {
    std::optional<std::string> name = shareIds_.nameOf(shareId);
    if (!name) return {StoreStatus::NotFound};
    return std::move(*name);
}

model::Result<bool, StoreStatus> DirectoryStore::check() {
    // A file can be written, so an upload could be stored (a full disk fails this too).
    if (model::Result<> writable = plays_.checkWritable(); !writable.ok()) return {StoreStatus::Unavailable, writable.error};
    return true;
}

}  // namespace server
