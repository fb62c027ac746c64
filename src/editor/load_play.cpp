#include "editor/load_play.h"

#include "editor/editor.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "editor/recovery.h"
#include "editor/undo.h"
#include "storage/play_document.h"
#include "services/modal.h"
#include "storage/play_name.h"
#include "storage/unreadable_play.h"

namespace editor {

namespace {

// Only a full set of 22 player images is taken over, each entry that is a player look.
void takePlayerImages(Editor& ed, const std::vector<std::optional<double>>& lines) {
    if (lines.size() != size_t(model::kPlayers) || ed.play.players.size() < lines.size()) return;
    for (size_t i = 0; i < lines.size(); ++i)
        if (storage::isPlayerImage(lines[i])) ed.play.players[i].image = int(*lines[i]);
}

// Record mode with frame 1 on the rink; tick 2 goes with frame 1 shown.
void showPlay(Editor& ed) {
    placeModeOff(ed);  // placeflag false
    ed.play.rewind();
    drawPathLines(ed, 0);
}

// Frame 1's layout on the rink, no frames, place mode kept: Start captures a new frame 1.
void showFormation(Editor& ed) {
    ed.play.keepLayoutOnly();
    ed.inPlaceMode = true;
    for (const model::Ball& ball : ed.play.balls)
        if (ball.visible) ed.ballGestures[size_t(ball.index)] = true;
    showMode(ed);
}

}  // namespace

model::Result<> loadPlay(Editor& ed, const std::string& fileName, bool formation) {
    // Everything is read and checked before the editor is touched.
    auto doc = storage::loadPlayDocument(*ed.files, fileName);
    if (!doc || doc->frames.empty()) return {storage::whyPlayUnreadable(*ed.files, fileName)};
    ed.screen.fromFile().apply(doc->frames);
    beginChange(ed);

    if (doc->redToFormation) ed.settings.lineup.redToFormation = *doc->redToFormation;
    if (doc->blueToFormation) ed.settings.lineup.blueToFormation = *doc->blueToFormation;
    ed.focusedPlayer = 0;
    takePlayerImages(ed, doc->playerLooks);
    ed.play.replaceFrames(std::move(doc->frames), std::move(doc->description));
    ed.playName = storage::shownPlayName(fileName);
    ed.headerShowsName = true;
    if (formation) showFormation(ed);
    else showPlay(ed);
    markPlayKept(ed);
    return {};
}

void loadPlayOrTell(Editor& ed, const std::string& fileName, bool formation) {
    if (model::Result<> loaded = loadPlay(ed, fileName, formation); !loaded.ok()) tellUnloaded(ed, fileName, loaded);
}

void tellUnloaded(Editor& ed, const std::string& fileName, const model::Result<>& loaded) {
    ed.debugger.print("loadPlay: " + ed.files->pathOf(fileName) + ": " + loaded.error);
    services::showAlert(*ed.kit, ed.modal, "This play could not be read: " + loaded.error + ".");
}

}  // namespace editor
