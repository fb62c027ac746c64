#include "storage/share_links.h"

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
        Files::KeptAside kept = files.keepAside(kShareLinksFile);
        if (!kept.error.empty()) return std::nullopt;
        files.log(std::string(kShareLinksFile) + " held no table of links: kept as " + kept.name);
    }
    return nlohmann::json::object();
}

}  // namespace

std::optional<std::string> shareIdOf(const Files& files, const std::string& fileName) {
    std::optional<nlohmann::json> links = loadLinks(files, false);
    if (!links) return std::nullopt;
    auto it = links->find(fileName);
    if (it == links->end() || !it->is_string() || !isShareId(it->get<std::string>())) return std::nullopt;
    return it->get<std::string>();
}

WriteResult keepShareId(const Files& files, const std::string& fileName, const std::string& id) {
    if (!isShareId(id)) return {"did not keep " + id + ": not a share id"};
    std::optional<nlohmann::json> links = loadLinks(files, true);
    if (!links) return {std::string("did not replace ") + kShareLinksFile + ": it could not be read"};
    (*links)[fileName] = id;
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
