// Saving a play as a play file of the catalogue.
#pragma once

#include <string>

#include "model/play.h"
#include "model/rink.h"
#include "storage/playbooks.h"
#include "storage/write_failure.h"

namespace storage {

class Files;

// What a save writes beside the play: its name, the team it is filed under and how the rink
// and the players look.
struct PlaySave {
    std::string name;
    std::string teamPin;  // 4 characters
    double rinkNumber = 1;
    int playerStyle = 1;
    bool redToFormation = true, blueToFormation = true;
    model::ContentSize placesOn = model::kFileContent;  // the content area of the play's places
};

// Saves the play as `save.name` under the team PIN into the catalogue's playbook and removes
// the same play's "0000" copy once the new file is written. When the name is empty or the file
// cannot be written nothing on disk changes: the play stored before under that name stays.
// The file name written, or why nothing was.
struct SavedPlay {
    model::Result<> result;
    std::string fileName;
};
SavedPlay savePlay(const Files& files, const model::Play& play, const Catalogue& catalogue, const PlaySave& save);

}  // namespace storage
