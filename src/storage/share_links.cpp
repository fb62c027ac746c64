#include "storage/share_links.h"

#include "storage/files.h"
#include "storage/share_id.h"

namespace storage {

namespace {

constexpr std::string_view kViewerPath = "/p/";

nlohmann::json loadLinks(const Files& files) {
    std::optional<nlohmann::json> table = files.loadTable(kShareLinksFile);
    return table && table->is_object() ? *table : nlohmann::json::object();
}

}  // namespace

std::optional<std::string> shareIdOf(const Files& files, const std::string& fileName) {
    nlohmann::json links = loadLinks(files);
    auto it = links.find(fileName);
    if (it == links.end() || !it->is_string() || !isShareId(it->get<std::string>())) return std::nullopt;
    return it->get<std::string>();
}

bool keepShareId(const Files& files, const std::string& fileName, const std::string& id) {
    if (!isShareId(id)) return false;
    nlohmann::json links = loadLinks(files);
    links[fileName] = id;
    return files.saveTable(links, kShareLinksFile);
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
