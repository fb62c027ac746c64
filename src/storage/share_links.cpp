#include "storage/share_links.h"

#include <algorithm>
#include <cctype>

#include "storage/files.h"
#include "storage/share_id.h"

namespace storage {

namespace {

constexpr std::string_view kViewerPath = "/p/";
// Some 100 bytes an entry: room for tens of thousands of plays.
constexpr std::size_t kMaxLinksBytes = std::size_t(4) << 20;

// The table, empty when there is none yet; nothing when a table is there but cannot be read,
// so that a new entry does not replace the entries it holds. JSON of another shape holds no
// links; before a write it is kept aside as an unreadable settings file is.
std::optional<nlohmann::json> loadLinks(const Files& files, bool forWriting) {
    ReadError error{};
    std::optional<nlohmann::json> table = files.loadTable(kShareLinksFile, kMaxLinksBytes, &error);
    if (!table) return error == ReadError::Missing ? std::optional(nlohmann::json::object()) : std::nullopt;
    if (table->is_object()) return *table;
    if (forWriting) {
        model::Result<std::string> kept = files.keepAside(kShareLinksFile);
        if (!kept.ok()) return std::nullopt;
        files.log(std::string(kShareLinksFile) + " held no table of links: kept as " + kept.value);
    }
    return nlohmann::json::object();
}

// A token goes into a header line: letters, digits, "-" and "_" only.
bool isEditToken(const std::string& token) {
    return !token.empty() && token.size() <= 128 && std::all_of(token.begin(), token.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// A field of the play file's entry ("id" or "token"), or the entry itself when it is the id
// alone, as older tables hold it; empty when there is none.
std::string fieldOf(const nlohmann::json& links, const std::string& fileName, const char* field) {
    auto entry = links.find(fileName);
    if (entry == links.end()) return {};
    if (entry->is_string()) return field == std::string_view("id") ? entry->get<std::string>() : std::string();
    if (!entry->is_object()) return {};
    auto value = entry->find(field);
    return value != entry->end() && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::string> shareIdOf(const Files& files, const std::string& fileName) {
    std::optional<nlohmann::json> links = loadLinks(files, false);
    if (!links) return std::nullopt;
    std::string id = fieldOf(*links, fileName, "id");
    if (!isShareId(id)) return std::nullopt;
    return id;
}

std::string editTokenOf(const Files& files, const std::string& fileName) {
    std::optional<nlohmann::json> links = loadLinks(files, false);
    std::string token = links ? fieldOf(*links, fileName, "token") : std::string();
    return isEditToken(token) ? token : std::string();
}

model::Result<> keepShareId(const Files& files, const std::string& fileName, const std::string& id,
                            const std::string& editToken) {
    if (!isShareId(id)) return {"did not keep " + id + ": not a share id"};
    if (!editToken.empty() && !isEditToken(editToken)) return {"did not keep the edit token: it is malformed"};
    std::optional<nlohmann::json> links = loadLinks(files, true);
    if (!links) return {std::string("did not replace ") + kShareLinksFile + ": it could not be read"};
    std::string token = editToken.empty() ? fieldOf(*links, fileName, "token") : editToken;
    nlohmann::json entry = {{"id", id}};
    if (isEditToken(token)) entry["token"] = token;
    (*links)[fileName] = std::move(entry);
    return files.saveTable(*links, kShareLinksFile);
}

std::optional<std::string> shareIdInLink(const std::string& link) {
    std::size_t at = link.rfind(kViewerPath);
    if (at == std::string::npos) return std::nullopt;
    std::string id = link.substr(at + kViewerPath.size());
    if (!isShareId(id)) return std::nullopt;
    return id;
}

std::string shareLink(const std::string& baseUrl, const std::string& id) { return baseUrl + "p/" + id; }

}  // namespace storage
