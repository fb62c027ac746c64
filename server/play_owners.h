// The owners of the directory store's plays: for each play that has one, the hash of its edit
// token, in an append-only table "owners" beside the share ids, one line "HASH NAME" written
// when the play gets its owner. A play has one owner for good; the table is read once, at the start.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server {

class PlayOwners {
public:
    explicit PlayOwners(std::filesystem::path dir);
    // Why the table could not be read; empty when it was or is not there yet.
    const std::string& problem() const { return problem_; }

    // The hash of the play's edit token; nothing when it has no owner.
    std::optional<std::string> hashOf(const std::string& name) const;
    // Makes the token's hash the play's owner, written to the table. Empty, else what failed.
    model::Result<> setOwner(const std::string& name, const std::string& hash);

private:
    std::filesystem::path table_;
    std::string problem_;
    mutable std::mutex mutex_;
    bool endsMidLine_ = false;
    std::map<std::string, std::string, std::less<>> hashByName_;
};

}  // namespace server
