/*
 * Shows a window with three buttons that set one player's block code or erase that player's
 * movement. The buttons and the window's own close all end in closeWindowBlock, which edits the
 * play, redraws the path lines, schedules the modal release and destroys the window. beginChange
 * runs at opening, ahead of any edit.
 */
#include "windows/block_window.h"

#include <algorithm>
#include <functional>

#include "editor/editor.h"
#include "editor/path_lines.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "services/modal.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_BLOCK";

// Copies the player's five slots of frame 1 into every later frame.
void eraseMovement(model::Play& play, int teamSlot) {
    // front() on an empty vector is undefined.
    if (play.frames.empty()) return;
    const model::Frame& first = play.frames.front();
    int base = model::playerBase(teamSlot);
    for (size_t f = 1; f < play.frames.size(); ++f)
        for (int n = 1; n <= 5; ++n) play.frames[f].set(base + n, first.get(base + n));
}

void setBlockCode(model::Play& play, int code, int teamSlot) {
    // The code goes into the first frame only; later frames are left as they are.
    if (play.frames.empty()) return;
    play.frames.front().set(model::playerBase(teamSlot) + model::player_slot::code, model::Slot::number(code));
}

// Stacked from the top, across the window.
void addButton(gui::Kit& kit, const char* name, const char* caption, double height, std::function<void()> action) {
    // The window must exist already, as the result of find is used unchecked.
    double width = kit.find<gui::Window>(kWindow)->contentWidth();
    kit.button({.name = name,
                .at = {.window = kWindow, .width = width, .height = height},
                .caption = caption,
                .onRelease = std::move(action)});
}

}  // namespace

void showWindowBlock(editor::Editor& ed, int teamSlot) {
    editor::beginChange(ed);
    ed.modal.windowOpen = true;
    // Closing the window itself passes team slot 0, which is no player, so the play stays
    // unchanged.
    gui::Window* window = ed.kit->window({.name = kWindow,
                                          .title = "Block",
                                          .width = gui::Extent::share(0.3),
                                          .height = gui::Extent::share(0.45),
                                          .fadeMs = 500,
                                          .onClose = [&ed] { closeWindowBlock(ed, kNoChange, 0); }});
    // Three buttons share the window's height where the theme's buttons would not fit.
    const auto& m = ed.kit->theme().metrics;
    double gap = ed.kit->px(m.spacing);
    // Two gaps lie between three buttons: a content height of 200 with gaps of 10 allows (200 -
    // 20) / 3 = 60 each, so a theme height of 80 is cut to 60.
    double height = std::min(ed.kit->px(m.buttonHeight), (window->contentHeight() - 2 * gap) / 3);
    addButton(*ed.kit, "BUT_BLOCK", "Block", height, [&ed, teamSlot] {
        ed.block = kBlock;
        closeWindowBlock(ed, kBlock, teamSlot);
    });
    addButton(*ed.kit, "BUT_MOVE", "Move", height, [&ed, teamSlot] {
        ed.block = kMove;
        closeWindowBlock(ed, kMove, teamSlot);
    });
    // Unlike the other two buttons, this one leaves ed.block as it was.
    addButton(*ed.kit, "BUT_RESET", "Reset", height,
              [&ed, teamSlot] { closeWindowBlock(ed, kEraseMovement, teamSlot); });
}

void closeWindowBlock(editor::Editor& ed, int code, int teamSlot) {
    // Any code except kEraseMovement is stored as given, even kNoChange, so this range test on the
    // team slot is what keeps a plain close from writing a code. The steps after the edit run in
    // either case.
    bool player = teamSlot >= 1 && teamSlot <= model::kPlayers;
    if (code == kEraseMovement && player)
        eraseMovement(ed.play, teamSlot);
    else if (player)
        setBlockCode(ed.play, code, teamSlot);
    ed.pressFrames = 0;
    editor::clearPathLines(ed);
    editor::drawPathLines(ed, 0);
    ed.modal.releaseAllAfter(ed.runtime, 100);
    ed.kit->destroy(kWindow);
}

}  // namespace windows
