// The embedded store: the plays as files in one directory (PlayDirectory), their share ids
// and owners in tables beside it (ShareIds, PlayOwners). Nothing to install or start; but the names and ids are read
// once, at the start, so one server process owns the directory and nothing else may change it.
#pragma once

#include <array>
#include <filesystem>
#include <mutex>
#include <string>

#include "server/play_directory.h"
#include "server/play_owners.h"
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
    // Why the store cannot be used (the directory cannot be listed, a table cannot be read);
    // empty when it can.
    std::string problem() const;

    model::Result<StoredPlay, StoreStatus> store(const std::string& name, const std::string& bytes,
                                                  std::string_view editToken) override;
    model::Result<std::string, StoreStatus> read(const std::string& name) override;
    model::Result<std::vector<std::string>, StoreStatus> listed(std::string_view team) override;
    model::Result<std::vector<ListedPlay>, StoreStatus> listedWithIds(std::string_view team) override;
    model::Result<std::string, StoreStatus> nameOf(std::string_view shareId) override;
    model::Result<bool, StoreStatus> check() override;
    [[nodiscard]] bool changesOnlyHere() const override { return true; }

    // Every stored play, whatever its team, with its share id and the time it was stored;
    // the error says why plays that had no id yet got none (and are left out).
    model::Result<std::vector<ListedPlay>, StoreStatus> everyPlay();
    // The hash of the play's edit token; nothing when it has no owner.
    std::optional<std::string> ownerOf(const std::string& name) const { return owners_.hashOf(name); }

private:
    // The plays of those names with their ids; the plays that have none yet get theirs (the
    // error says why they could not).
    model::Result<std::vector<ListedPlay>, StoreStatus> withIds(const std::vector<std::string>& names);

    PlayDirectory plays_;
    ShareIds shareIds_;
    PlayOwners owners_;
    // Uploads of one name take turns, so that one owner is checked and set for each.
    std::array<std::mutex, 64> nameLocks_;
};

}  // namespace server
