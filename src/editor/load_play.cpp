#include "editor/load_play.h"
#include "editor/editor.h"

#include "app/context.h"
#include "editor/modes.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "model/frame_apply.h"
#include "model/sheet.h"
#include "storage/play_document.h"
#include "storage/play_name.h"

namespace editor {

namespace {

// Only a full set of 22 player images is taken over, each entry that is a player look.
void takePlayerImages(app::Context& ctx, const std::vector<std::optional<double>>& lines) {
    if (lines.size() != size_t(model::kPlayers) || ctx.play.players.size() < lines.size()) return;
    for (size_t i = 0; i < lines.size(); ++i)
        if (storage::isPlayerImage(lines[i])) ctx.play.players[i]->image = int(*lines[i]);
}

// A player whom frame 1 leaves out stays on the rink as he was, but a ball he carried is no
// ball of this play: he lets go of it, so that no ball number is carried twice.
void dropBallsOfPlayersLeftOut(app::Context& ctx) {
    const model::Frame& first = ctx.play.frames.front();
    for (model::Player* p : ctx.play.players)
        if (p->carriedBall > 0 && !model::showsPlayer(first, p->index)) {
            p->carriedBall = 0;
            model::showLook(*p, p->image);
        }
}

// Record mode with frame 1 on the rink; tick 2 goes with frame 1 shown.
void showPlay(app::Context& ctx) {
    placeModeOff(ctx);  // placeflag false
    model::showFrame(ctx.play, 1, 0);
    if (ctx.settings.showLines) app::raise(ctx.hooks.allPathLines);
    ctx.play.currentFrame = 2;
}

// Frame 1's layout on the rink, no frames, place mode kept: Start captures a new frame 1.
void showFormation(app::Context& ctx) {
    model::showFrame(ctx.play, 1, 0);
    ctx.play.frames.clear();
    ctx.editor->inPlaceMode = true;
    for (model::Ball* ball : ctx.play.balls)
        if (ball->visible) ball->gestures = true;
}

}  // namespace

bool loadPlay(app::Context& ctx, const std::string& fileName, bool formation) {
    // Everything is read and checked before the editor is touched.
    auto doc = storage::loadPlayDocument(*ctx.files, fileName);
    if (!doc || doc->frames.empty()) return false;
    beginChange(ctx);

    ctx.play.description = std::move(doc->description);
    if (doc->showOffence) ctx.settings.offense = *doc->showOffence;
    if (doc->showDefense) ctx.settings.defense = *doc->showDefense;
    ctx.editor->focusedPlayer = 0;
    takePlayerImages(ctx, doc->lines);
    ctx.play.frames = std::move(doc->frames);
    ctx.editor->playName = storage::shownPlayName(fileName);
    if (auto* label = ctx.kit->find<gui::Label>("playname")) label->setCaption(ctx.editor->playName);
    ctx.play.currentFrame = 1;
    dropBallsOfPlayersLeftOut(ctx);
    if (formation) showFormation(ctx);
    else showPlay(ctx);
    return true;
}

}  // namespace editor
