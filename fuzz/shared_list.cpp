// The Download window's reading of a list answer: the entries split at "~", and the rule
// that only well-formed play file names of the right playbook (and team) are listed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sharing/shared_list.h"
#include "storage/play_name.h"

namespace {

constexpr std::string_view kTeam = "AB12";

bool listedRightly(const sharing::SharedPlayLists& lists, bool onlyTeam) {
    if (!lists[0].empty()) return false;
    for (int book = 1; book <= 9; ++book)
        for (const storage::PlaybookEntry& entry : lists[book]) {
            if (!storage::isWellFormedPlayFileName(entry.fileName)) return false;
            if (storage::playbookOf(entry.fileName) != book) return false;
            if (onlyTeam && storage::playTeamPin(entry.fileName) != kTeam) return false;
            if (entry.caption != storage::shownPlayName(entry.fileName)) return false;
        }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view answer(reinterpret_cast<const char*>(data), size);

    // The entries, joined by "~" again, are the answer; none holds a "~".
    std::vector<std::string> entries = sharing::splitEntries(answer);
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].find('~') != std::string::npos) __builtin_trap();
        joined += (i ? "~" : "") + entries[i];
    }
    if (joined != answer) __builtin_trap();

    for (bool onlyTeam : {false, true})
        if (!listedRightly(sharing::sharedPlayLists(answer, onlyTeam, kTeam), onlyTeam)) __builtin_trap();
    return 0;
}
