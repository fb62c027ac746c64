#include <cmath>

#include "app/context.h"
#include "gui/kit.h"
#include "editor/modes.h"
#include "model/frame_apply.h"
#include "model/sheet.h"
#include "storage/play_document.h"
#include "storage/play_files.h"
#include "storage/play_name.h"

namespace storage {

namespace {

// Sheet frames from 70 on are not player looks.
constexpr double kFirstNonPlayerImage = 70;

// Only a full set of 22 player images is taken over, each entry that is a player look.
void takePlayerImages(app::Context& ctx, const std::vector<std::optional<double>>& lines) {
    if (lines.size() != size_t(model::kPlayers) || ctx.team.size() < lines.size()) return;
    for (size_t i = 0; i < lines.size(); ++i)
        if (isPlayerImage(lines[i])) ctx.team[i]->image = int(*lines[i]);
}

// A player whom frame 1 leaves out stays on the rink as he was, but a ball he carried is no
// ball of this play: he lets go of it, so that no ball number is carried twice.
void dropBallsOfPlayersLeftOut(app::Context& ctx) {
    const model::Frame& first = ctx.players.front();
    for (model::Player* p : ctx.team)
        if (p->hasball > 0 && !model::showsPlayer(first, p->index)) {
            p->hasball = 0;
            model::showLook(*p, p->image);
        }
}

// Record mode with frame 1 on the rink; tick 2 goes with frame 1 shown.
void showPlay(app::Context& ctx) {
    editor::placeModeOff(ctx);  // placeflag false
    model::drawplay(ctx, 1, 0);
    if (ctx.mySettings.showLines) app::raise(ctx.hooks.allPathLines);
    ctx.tick = 2;
}

// Frame 1's layout on the rink, no frames, place mode kept: Start captures a new frame 1.
void showFormation(app::Context& ctx) {
    model::drawplay(ctx, 1, 0);
    ctx.players.clear();
    ctx.placeflag = true;
    for (model::Ball* ball : ctx.ballimage)
        if (ball->visible) ball->gestures = true;
}

}  // namespace

bool isPlayerImage(const std::optional<double>& entry) {
    return entry && *entry >= 1 && *entry < kFirstNonPlayerImage && std::trunc(*entry) == *entry;
}

bool loadPlay(app::Context& ctx, const std::string& fileName, bool formation) {
    // Everything is read and checked before the editor is touched.
    auto doc = loadPlayDocument(*ctx.files, fileName);
    if (!doc || doc->frames.empty()) return false;

    ctx.playDescription = std::move(doc->description);
    if (doc->showOffence) ctx.mySettings.offense = *doc->showOffence;
    if (doc->showDefense) ctx.mySettings.defense = *doc->showDefense;
    ctx.playerwithfocus = 0;
    takePlayerImages(ctx, doc->lines);
    ctx.players = std::move(doc->frames);
    ctx.playName = shownPlayName(fileName);
    if (auto* label = ctx.GUI->find<gui::Label>("playname")) label->setCaption(ctx.playName);
    ctx.tick = 1;
    dropBallsOfPlayersLeftOut(ctx);
    if (formation) showFormation(ctx);
    else showPlay(ctx);
    return true;
}

}  // namespace storage
