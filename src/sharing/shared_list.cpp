/*
 * Cuts the server's answer at each "~" and sorts the accepted names into their playbooks, keeping
 * the answer's order.
 */
#include "sharing/shared_list.h"

#include "storage/play_name.h"

namespace sharing {

std::vector<std::string> splitEntries(std::string_view text) {
    std::vector<std::string> entries;
    for (;;) {
        std::size_t end = text.find('~');
        // Without a further "~" this takes all that is left: "a~b" gives "a" and "b", "a~" gives
        // "a" and "".
        entries.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return entries;
        text.remove_prefix(end + 1);
    }
}

SharedPlayLists sharedPlayLists(std::string_view answer, bool onlyTeam, std::string_view team) {
    SharedPlayLists lists;
    for (const std::string& entry : splitEntries(answer)) {
        if (!storage::isWellFormedPlayFileName(entry)) continue;
        if (onlyTeam && storage::playTeamPin(entry) != team) continue;
        // playbookOf is dereferenced unchecked, which relies on the name test above.
        lists[*storage::playbookOf(entry)].push_back({storage::shownPlayName(entry), entry});
    }
    return lists;
}

}  // namespace sharing
