// The names of the nine playbooks until the coach renames them; the sharing server's pages
// group shared plays under them too.
#pragma once

#include <array>
#include <string>

namespace storage {

inline std::array<std::string, 9> defaultPlaybookNames() {
    return {"Formations", "Drills", "Offense", "Defense", "Breakouts", "Faceoff", "Power Play", "Short Handed", "Special"};
}

}  // namespace storage
