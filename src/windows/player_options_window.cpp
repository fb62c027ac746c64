/*
 * Shows a grid of the looks open to one player and gives him the one pressed. The team slot picks
 * the red or blue range of sheet frames, and each image carries its own frame number and the slot
 * to the close function. That function applies the look, destroys the window and lets the modal
 * flags fall, so choosing and closing are one step.
 */
#include "windows/player_options_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/editor.h"
#include "gui/kit.h"
#include "model/looks.h"
#include "view/player_sheet.h"
#include "services/modal.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_PLAYER";
constexpr double kLookSize = 36;
constexpr double kLookGap = 8;

// The sheet frames offered to team slot k: 2..18 for red players, 22..38 for blue ones.
struct LookRange {
    int first, last;
};

// Slots below 12 are red, the rest blue. Both ends count, so a plain frame of 2 gives 2..18, which
// is 17 looks.
LookRange offeredLooks(int teamSlot) {
    int plain = teamSlot < 12 ? model::kRedPlain : model::kBluePlain;
    return {plain, plain + 16};
}

// The player takes the look; a carrier keeps showing his with-ball look until he lets go.
void giveLook(model::Play& play, int sheetFrame, int teamSlot) {
    // Slots count from 1; a number outside the play's players changes nothing.
    if (teamSlot < 1 || teamSlot > int(play.players.size())) return;
    model::Player& p = play.player(teamSlot);
    p.image = sheetFrame;
    if (p.carriedBall == 0) model::showLook(p, sheetFrame);
}

}  // namespace

void showWindowPlayerOptions(editor::Editor& ed, int teamSlot) {
    ed.modal.windowOpen = true;
    gui::Window* window = ed.kit->window({.name = kWindow,
                                          .title = "Player Options",
                                          .width = gui::Extent::share(0.4),
                                          .height = gui::Extent::share(0.4),
                                          .fadeMs = 500,
                                          .onClose = [&ed] { closeWindowPlayerOptions(ed, 0, 0); }});
    // Row by row, wrapping at the window's width, in rows as even as the width allows, centred.
    LookRange looks = offeredLooks(teamSlot);
    int count = looks.last - looks.first + 1;
    // The last look in a row needs no gap after it, so one gap is added to the width before
    // dividing by 44. A width of 300 gives 308 / 44 = 7; a very narrow window still gets 1.
    int perRow = std::max(1, int((window->contentWidth() + kLookGap) / (kLookSize + kLookGap)));
    // Evens out the rows without adding one: 17 looks at 7 per row need 3 rows, and 17 / 3 rounds
    // up to 6, so the rows hold 6, 6 and 5 instead of 7, 7 and 3.
    perRow = std::min(perRow, int(std::ceil(double(count) / std::ceil(double(count) / perRow))));
    double rowWidth = perRow * kLookSize + (perRow - 1) * kLookGap;
    double left = (window->contentWidth() - rowWidth) / 2;
    for (int frame = looks.first; frame <= looks.last; ++frame) {
        // Integer division gives the row and the remainder the column: with 6 per row, n = 7 lands
        // in row 1, column 1.
        int n = frame - looks.first;
        ed.kit->image({.name = "p" + std::to_string(frame),
                       .at = {.window = kWindow,
                              .left = left + (n % perRow) * (kLookSize + kLookGap),
                              .top = (n / perRow) * (kLookSize + kLookGap),
                              .width = kLookSize,
                              .height = kLookSize},
                       .sheet = view::playerSheet(),
                       .frame = frame,
                       .onPress = [&ed, frame, teamSlot] { closeWindowPlayerOptions(ed, frame, teamSlot); }});
    }
}

void closeWindowPlayerOptions(editor::Editor& ed, int sheetFrame, int teamSlot) {
    if (sheetFrame != 0 && teamSlot != 0) giveLook(ed.play, sheetFrame, teamSlot);
    ed.kit->destroy(kWindow);
    ed.pressFrames = 0;
    ed.modal.releaseAllAfter(ed.runtime, 200);
}

}  // namespace windows
