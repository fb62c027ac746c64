/*
 * Picks play file names by the team PIN that each name itself carries, and separately joins names
 * into one text.
 */
#include "server/play_list.h"

#include "storage/play_name.h"

namespace server {

bool isListedFor(std::string_view fileName, std::string_view team) {
    const std::string pin = storage::playTeamPin(fileName);
    return pin == storage::kNoTeamPin || pin == team;
}

std::vector<std::string> listedFor(const std::vector<std::string>& names, std::string_view team) {
    std::vector<std::string> listed;
    for (const std::string& name : names)
        if (isListedFor(name, team)) listed.push_back(name);
    return listed;
}

std::string playListText(const std::vector<std::string>& names) {
    std::string text;
    // The added 1 is for the "~" after each name, so names of that length fit without the text
    // growing again.
    text.reserve(names.size() * (storage::kPlayFileNameLength + 1));
    for (const std::string& name : names) {
        text += name;
        text += '~';
    }
    return text;
}

}  // namespace server
