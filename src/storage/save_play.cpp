#include "storage/play_files.h"

#include "storage/files.h"
#include "storage/play_document.h"
#include "storage/play_name.h"

namespace storage {

namespace {

PlayHeader headerOf(const model::Play& play, const PlaySave& save) {
    PlayHeader header;
    header.name = save.name;
    header.description = play.description;
    header.rinkNumber = save.rinkNumber;
    header.playerStyle = save.playerStyle;
    header.redToFormation = save.redToFormation;
    header.blueToFormation = save.blueToFormation;
    for (const model::Player& p : play.players) header.playerLooks.push_back(p.image);
    return header;
}

}  // namespace

SavedPlay savePlay(const Files& files, const model::Play& play, const Catalogue& catalogue, const PlaySave& save) {
    if (save.name.empty()) return {model::Result<>{"a play needs a name"}, ""};
    const std::string fileName = playFileName(save.name, save.teamPin, catalogue.playbook);
    // The new file is written before anything is removed, so a failed write loses nothing.
    model::Result<> saved = savePlayDocument(files, fileName, headerOf(play, save), play.frames, save.placesOn);
    if (!saved.ok()) return {saved, ""};
    // A play saved without a team and now with a PIN is kept once, under the PIN.
    const std::string noTeamFile = playFileName(save.name, kNoTeamPin, catalogue.playbook);
    if (noTeamFile != fileName) files.deleteTable(noTeamFile);
    return {saved, fileName};
}

}  // namespace storage
