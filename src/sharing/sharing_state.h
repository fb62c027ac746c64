// What the sharing windows and transfers keep between a list and a download.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "storage/playbooks.h"

namespace sharing {

struct SharingState {
    // The Download Plays window shows the plays of the coach's team only.
    bool teamPlaysOnly = false;
    // The shared plays of the last successful list, by playbook 1..9 (0 unused).
    std::array<std::vector<storage::PlaybookEntry>, 10> sharedPlays;
    std::string downloadFile;  // the play file of the download chosen
    int barTransfers = 0;      // transfers showing DOWNLOADBAR
    int downloadsStarted = 0;  // each download gets a temporary file of its own
};

}  // namespace sharing
