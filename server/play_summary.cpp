#include "server/play_summary.h"

#include <nlohmann/json.hpp>

#include "storage/play_name.h"

namespace server {

PlaySummary summaryOf(const std::string& fileName, const std::string& document) {
    // Only the top level is kept: the frames of a large play then cost no memory.
    auto topLevelOnly = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 1; };
    nlohmann::json top = nlohmann::json::parse(document, topLevelOnly, false);
    PlaySummary summary{storage::shownPlayName(fileName), {}};
    if (top.is_object() && top.contains("description") && top["description"].is_string())
        summary.description = top["description"].get<std::string>();
    return summary;
}

}  // namespace server
