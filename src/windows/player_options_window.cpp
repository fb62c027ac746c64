#include "windows/player_options_window.h"
#include "editor/editor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/context.h"
#include "app/modal.h"
#include "gui/kit.h"
#include "model/sheet.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_PLAYER";
constexpr double kLookSize = 36;
constexpr double kLookGap = 8;

// The sheet frames offered to team slot k: 2..18 for red players, 22..38 for blue ones.
struct LookRange {
    int first, last;
};

LookRange offeredLooks(int teamSlot) {
    int plain = teamSlot < 12 ? model::kRedPlain : model::kBluePlain;
    return {plain, plain + 16};
}

// The player takes the look; a carrier keeps showing his with-ball look until he lets go.
void giveLook(app::Context& ctx, int sheetFrame, int teamSlot) {
    if (teamSlot < 1 || teamSlot > int(ctx.play.players.size())) return;
    model::Player& p = *ctx.play.players[teamSlot - 1];
    p.image = sheetFrame;
    if (p.carriedBall == 0) model::showLook(p, sheetFrame);
}

}  // namespace

void showWindowPlayerOptions(app::Context& ctx, int teamSlot) {
    ctx.modal.windowOpen = true;
    gui::Window* window = ctx.kit->window({.name = kWindow,
                                           .title = "Player Options",
                                           .width = gui::Extent::share(0.4),
                                           .height = gui::Extent::share(0.4),
                                           .fadeMs = 500,
                                           .onClose = [&ctx] { closeWindowPlayerOptions(ctx, 0, 0); }});
    // Row by row, wrapping at the window's width, in rows as even as the width allows, centred.
    LookRange looks = offeredLooks(teamSlot);
    int count = looks.last - looks.first + 1;
    int perRow = std::max(1, int((window->contentWidth() + kLookGap) / (kLookSize + kLookGap)));
    perRow = std::min(perRow, int(std::ceil(double(count) / std::ceil(double(count) / perRow))));
    double rowWidth = perRow * kLookSize + (perRow - 1) * kLookGap;
    double left = (window->contentWidth() - rowWidth) / 2;
    for (int frame = looks.first; frame <= looks.last; ++frame) {
        int n = frame - looks.first;
        ctx.kit->image({.name = "p" + std::to_string(frame),
                        .at = {.window = kWindow,
                               .left = left + (n % perRow) * (kLookSize + kLookGap),
                               .top = (n / perRow) * (kLookSize + kLookGap),
                               .width = kLookSize,
                               .height = kLookSize},
                        .sheet = ctx.editor->playerImage,
                        .frame = frame,
                        .onPress = [&ctx, frame, teamSlot] { closeWindowPlayerOptions(ctx, frame, teamSlot); }});
    }
}

void closeWindowPlayerOptions(app::Context& ctx, int sheetFrame, int teamSlot) {
    if (sheetFrame != 0 && teamSlot != 0) giveLook(ctx, sheetFrame, teamSlot);
    ctx.kit->destroy(kWindow);
    ctx.editor->pressFrames = 0;
    ctx.modal.releaseAllAfter(ctx.runtime, 200);
}

}  // namespace windows
