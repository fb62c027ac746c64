// The server's list of shared plays: play file names, each ended by "~".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "storage/playbooks.h"

namespace sharing {

// The shared plays of each playbook 1..9 (element 0 unused): shown name and file name.
using SharedPlayLists = std::array<std::vector<storage::PlaybookEntry>, 10>;

// Every shortest run of characters up to a "~", and the rest after the last "~" as one more
// entry (empty when the text ends with "~").
std::vector<std::string> splitEntries(std::string_view text);

// The lists of a list answer, in its order. Only well-formed play file names are taken, so
// nothing a server answers can name a file outside the documents directory; with
// `onlyTeam`, only the plays whose team PIN is exactly `team` (letter case counts).
SharedPlayLists sharedPlayLists(std::string_view answer, bool onlyTeam, std::string_view team);

}  // namespace sharing
