#include "server/directory_store.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    : plays_(std::move(dir)), shareIds_(shares.empty() ? besideStore(plays_.dir(), ".shares") : std::move(shares)) {}

StoreResult<std::string> DirectoryStore::store(const std::string& name, const std::string& bytes) {
    if (!storage::isWellFormedPlayFileName(name)) return {StoreStatus::Refused, "not a play file name"};
    if (!plays_.store(name, bytes)) return {StoreStatus::Failed, "the play's file could not be written"};
    return shareIds_.idFor(name).value_or("");
}

StoreResult<std::string> DirectoryStore::read(const std::string& name) {
    if (!storage::isWellFormedPlayFileName(name)) return {StoreStatus::Refused, "not a play file name"};
    std::optional<std::string> bytes = plays_.read(name);
    if (!bytes) return {StoreStatus::NotFound};
    return std::move(*bytes);
}

StoreResult<std::vector<std::string>> DirectoryStore::listed(std::string_view team) {
    return listedFor(plays_.names(), team);
}

StoreResult<std::vector<ListedPlay>> DirectoryStore::listedWithIds(std::string_view team) {
    return withIds(listed(team).value);
}

std::vector<ListedPlay> DirectoryStore::everyPlay() { return withIds(plays_.names()); }

std::vector<ListedPlay> DirectoryStore::withIds(const std::vector<std::string>& names) {
    shareIds_.giveIds(names);  // plays stored before ids existed
    std::vector<ListedPlay> plays;
    for (const std::string& name : names)
        if (std::optional<std::string> id = shareIds_.find(name))
            plays.push_back({name, *id, lastWriteOf(dir() / name)});
    return plays;
}

StoreResult<std::string> DirectoryStore::nameOf(std::string_view shareId) {
    std::optional<std::string> name = shareIds_.nameOf(shareId);
    if (!name) return {StoreStatus::NotFound};
    return std::move(*name);
}

StoreResult<bool> DirectoryStore::check() {
    // Writable, so an upload could be stored.
    if (::access(dir().c_str(), W_OK | X_OK) != 0)
        return {StoreStatus::Unavailable, dir().string() + ": " + std::strerror(errno)};
    return true;
}

}  // namespace server
