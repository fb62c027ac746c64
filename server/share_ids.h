// Share ids: every stored play gets an unguessable id, its address in the browser
// (/p/ID), so a link can be passed on without the play file name and its team PIN.
//
// The ids are kept in an append-only table "ids" in the shares directory, one line
// "ID NAME" for each play, written when the play is first stored. A re-upload of the same
// name keeps its id. The table is read once, at the start.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"
#include "storage/share_id.h"

namespace server {

using storage::isShareId;
using storage::kShareIdLength;

// A new id from the system's random source; empty when it could not be read.
std::string newShareId();

class ShareIds {
public:
    explicit ShareIds(std::filesystem::path dir);
    const std::filesystem::path& dir() const { return dir_; }
    // Why the table there could not be read (it is no regular file, too large, unreadable);
    // empty when it was read or is not there yet.
    const std::string& problem() const { return problem_; }

    // The id of the play, made and written to the table when it has none yet; nothing when
    // the table could not be written (error then says why).
    model::Result<std::string> idFor(const std::string& name);
    // Gives an id to each of the plays that has none (plays stored before ids existed), in
    // one write. Empty, else what failed.
    model::Result<> giveIds(const std::vector<std::string>& names);
    // The id already given to the play, if any.
    std::optional<std::string> find(const std::string& name) const;
    // The play file name of the id; nothing for an id that is malformed or not given.
    std::optional<std::string> nameOf(std::string_view id) const;

private:
    // Writes "ID NAME" lines for the pairs and takes them into the maps; needs the lock.
    model::Result<> append(const std::vector<std::pair<std::string, std::string>>& pairs);

    std::filesystem::path dir_;
    std::string problem_;
    mutable std::mutex mutex_;
    bool endsMidLine_ = false;  // the table's last line was cut short
    std::map<std::string, std::string, std::less<>> idsByName_;
    std::map<std::string, std::string, std::less<>> namesById_;
};

}  // namespace server
