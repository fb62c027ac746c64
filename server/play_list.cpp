#include "server/play_list.h"

#include "storage/play_name.h"

namespace server {

std::string playListText(const std::vector<std::string>& names, std::string_view team) {
    std::string text;
    text.reserve(names.size() * (storage::kPlayFileNameLength + 1));
    for (const std::string& name : names) {
        std::string pin = storage::playTeamPin(name);
        if (pin != storage::kNoTeamPin && pin != team) continue;
        text += name;
        text += '~';
    }
    return text;
}

}  // namespace server
