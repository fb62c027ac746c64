#include "app/context.h"
#include "app/modal.h"
#include "storage/play_document.h"
#include "storage/play_files.h"
#include "storage/play_name.h"

namespace storage {

namespace {

// The notification of a save that did not happen, in the words the app has always used.
constexpr const char* kSaveProblem = "Problem saving pay";

PlayHeader headerOf(const app::Context& ctx) {
    PlayHeader header;
    header.name = ctx.saveName;
    header.description = ctx.play.description;
    header.field = ctx.settings.field;
    header.playerstyle = ctx.settings.playerstyle;
    header.showOffence = ctx.settings.offense;
    header.showDefense = ctx.settings.defense;
    for (const model::Player* p : ctx.play.players) header.lines.push_back(p->image);
    return header;
}

}  // namespace

WriteResult savePlay(app::Context& ctx) {
    std::string& pin = ctx.settings.defaultTeam;
    if (pin.size() < kNoTeamPin.size()) pin = kNoTeamPin;
    const std::string fileName = playFileName(ctx.saveName, pin, ctx.catalogue.playbook);
    // The new file is written before anything is removed, so a failed write loses nothing.
    WriteResult saved = ctx.saveName.empty() ? WriteResult{"could not save a play without a name"}
                                             : savePlayDocument(*ctx.files, fileName, headerOf(ctx), ctx.play.frames);
    if (!saved) {
        ctx.debugger.print("savePlay: " + saved.error);
        app::showMessage(ctx, kSaveProblem);
        return saved;
    }
    ctx.fileName = fileName;
    // A play saved without a team and now with a PIN is kept once, under the PIN.
    const std::string noTeamFile = playFileName(ctx.saveName, kNoTeamPin, ctx.catalogue.playbook);
    if (noTeamFile != fileName) ctx.files->deleteTable(noTeamFile);
    app::raise(ctx.hooks.saveCompleted);
    return saved;
}

}  // namespace storage
