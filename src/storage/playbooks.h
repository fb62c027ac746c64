// The catalogue of saved plays: nine playbooks, rebuilt from the play file names in the
// documents directory (in the directory's own listing order, nothing sorted), the moves and
// removals of play files, and the two formation arrows that step through playbook 1.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/result.h"
#include "storage/files.h"

namespace storage {

// One entry of a playbook list: the name shown and the play file name.
struct PlaybookEntry {
    std::string caption;
    std::string fileName;
    bool operator==(const PlaybookEntry&) const = default;
};

// The nine playbooks the coach files plays in, and the one the editor is in.
struct Catalogue {
    int playbook = 1;  // 1..9
    // The plays of each playbook by number 1..9 (0 unused).
    std::array<std::vector<PlaybookEntry>, 10> lists;
};

// The play files of playbook 1: the formations.
std::vector<std::string> formationFiles(const Files& files);
// The catalogue's lists 1..9 = the play files of each playbook. A file whose 66th character
// is not "1" to "9" is in no list.
void buildPlaybookLists(const Files& files, Catalogue& catalogue);

// Removes the file; nothing is reported either way.
void deletePlay(const Files& files, const std::string& fileName);

// Renames the play into playbook `destination` (1..9), replacing a play of the same name and
// PIN there. The old file is removed only once the copy is written. The value: whether the play
// moved (false when it is in that playbook already, and nothing is done).
model::Result<bool, FileFailure> movePlay(const Files& files, const std::string& fileName, int destination);

}  // namespace storage
