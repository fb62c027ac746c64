// The share links of the plays uploaded from this device: the sharing server answers an
// upload with the play's share id, and its first upload with an edit token that later
// uploads of the play must send back. Both are kept in "sharelinks.json" beside the settings,
// one entry per play file name ({"id": ID, "token": TOKEN}; an older table holds the id
// alone as the entry), so the Load Play window can offer the link later.
#pragma once

#include <optional>
#include <string>

#include "storage/write_failure.h"

namespace storage {

class Files;

inline constexpr const char* kShareLinksFile = "sharelinks.json";

// The id kept for the play file; nothing when it was never uploaded from here.
std::optional<std::string> shareIdOf(const Files& files, const std::string& fileName);
// The edit token kept for the play file; empty when there is none.
std::string editTokenOf(const Files& files, const std::string& fileName);
// Keeps the id for the play file, replacing an older one, with the edit token (empty: the
// one kept already stays). False when it could not be saved or the id or token is malformed.
model::Result<> keepShareId(const Files& files, const std::string& fileName, const std::string& id,
                        const std::string& editToken = "");

// The share id at the end of a link the server gave ("http://host/p/ID"); nothing when the
// link does not end in a well-formed id.
std::optional<std::string> shareIdInLink(const std::string& link);
// The viewer's address of a play on the server at baseUrl (ending in "/").
std::string shareLink(const std::string& baseUrl, const std::string& id);

}  // namespace storage
