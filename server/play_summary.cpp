/*
 * Reads a stored play's description and length out of its JSON text in one parse, and writes a
 * frame count as minutes and seconds.
 */
#include "server/play_summary.h"

#include <nlohmann/json.hpp>

#include "storage/play_name.h"

namespace server {

namespace {

constexpr int kFrameSlots = 210;
constexpr int kFramesPerSecond = 60;

}  // namespace

PlaySummary summaryOf(const std::string& fileName, const std::string& document) {
    // Only the top level is kept, and the values of "players" only counted: the frames of a
    // large play then cost no memory.
    std::string key;
    long slots = 0;
    auto topLevelOnly = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::key && depth == 1) key = parsed.get<std::string>();
        // Depth 2 is directly inside a top-level value, so with a flat "players" array each number
        // adds one.
        if (event == Event::value && depth == 2 && key == "players") ++slots;
        return depth <= 1;
    };
    nlohmann::json top = nlohmann::json::parse(document, topLevelOnly, false);
    PlaySummary summary{storage::shownPlayName(fileName), {}, 0};
    // Malformed JSON comes back as a discarded value, not an exception, leaving just the name and
    // 0 frames.
    if (!top.is_object()) return summary;
    if (top.contains("description") && top["description"].is_string())
        summary.description = top["description"].get<std::string>();
    // An incomplete last frame is dropped: 419 slots give 1 frame.
    summary.frames = int(slots / kFrameSlots);
    return summary;
}

std::string playLengthText(int frames) {
    // Rounds up: 2520 frames are 0:42, 2521 are 0:43.
    const int seconds = (frames + kFramesPerSecond - 1) / kFramesPerSecond;
    const int part = seconds % 60;
    return std::to_string(seconds / 60) + (part < 10 ? ":0" : ":") + std::to_string(part);
}

}  // namespace server
