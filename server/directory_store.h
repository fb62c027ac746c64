// The embedded store: the plays as files in one directory (PlayDirectory) and their share ids
// in a table beside it (ShareIds). Nothing to install or start; but the names and ids are read
// once, at the start, so one server process owns the directory and nothing else may change it.
#pragma once

#include <filesystem>
#include <string>

#include "server/play_directory.h"
#include "server/play_store.h"
#include "server/share_ids.h"

namespace server {

// "DIR" + suffix beside the plays' directory DIR.
std::filesystem::path besideStore(const std::filesystem::path& dir, const std::string& suffix);

class DirectoryStore : public PlayStore {
public:
    // The plays in dir, their share ids in shares (empty: "DIR.shares" beside dir).
    explicit DirectoryStore(std::filesystem::path dir, std::filesystem::path shares = {});
    const std::filesystem::path& dir() const { return plays_.dir(); }
    const std::filesystem::path& sharesDir() const { return shareIds_.dir(); }

    StoreResult<std::string> store(const std::string& name, const std::string& bytes) override;
    StoreResult<std::string> read(const std::string& name) override;
    StoreResult<std::vector<std::string>> listed(std::string_view team) override;
    StoreResult<std::vector<ListedPlay>> listedWithIds(std::string_view team) override;
    StoreResult<std::string> nameOf(std::string_view shareId) override;
    StoreResult<bool> check() override;
    bool changesOnlyHere() const override { return true; }

    // Every stored play, whatever its team, with its share id and the time it was stored.
    std::vector<ListedPlay> everyPlay();

private:
    // The plays of those names with their ids; the plays that have none yet get theirs.
    std::vector<ListedPlay> withIds(const std::vector<std::string>& names);

    PlayDirectory plays_;
    ShareIds shareIds_;
};

}  // namespace server
