/*
 * Lets the user send the selected play to another playbook. Opening builds a destination list and
 * a disabled Move button; picking a row writes the playbook number to ed.itemNum and enables the
 * button. Releasing the button asks storage to move ed.fileName there, then updates the Load Play
 * list, closes this window and rebuilds the playbook lists. A failed move leaves the window open
 * with a message beside the button.
 */
#include "windows/move_window.h"

#include "editor/editor.h"
#include "gui/kit.h"
#include "services/modal.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"
#include "windows/load_window.h"
#include "services/playbook_entries.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_MOVE";
constexpr const char* kMove = "BUT_MOVE2";
constexpr const char* kProblem = "moveProblem";
constexpr double kScreenShare = 0.94;  // the most of the screen's height the window takes

void onSelectDestination(editor::Editor& ed, const gui::ListEntry& entry) {
    // The playbook number is kept rather than the row, since the list leaves out the play's own
    // playbook and rows need not match numbers.
    ed.itemNum = services::playbookNumber(entry);
    // The list is built before the button, so the lookup is checked for null.
    if (auto* move = ed.kit->find<gui::Button>(kMove)) move->setEnabled(true);
}

// Beside the Move button, in the window that stays open: the play is where it was.
void showMoveProblem(gui::Kit& kit) {
    // The label fills what is left of the button's row: with a content width of 600, a right edge
    // at 200 and a gap of 10, it starts at 210 and is 390 wide.
    const gui::Box& button = kit.find<gui::Button>(kMove)->box();
    double gap = kit.px(kit.theme().metrics.spacing);
    kit.label({.name = kProblem,
               .at = {.window = kWindow,
                      .left = button.right() + gap,
                      .top = button.top,
                      .width = kit.find<gui::Window>(kWindow)->contentWidth() - button.right() - gap,
                      .height = button.height},
               .caption = "Not moved: the play stays where it was.",
               .textSize = kit.theme().metrics.textSize - 2,
               .textColor = kit.theme().colors.danger});
}

void onMovePlay(editor::Editor& ed) {
    if (ed.fileName.empty()) return;
    model::Result<bool, storage::FileFailure> moved = storage::movePlay(*ed.files, ed.fileName, ed.itemNum);
    if (moved.kind == storage::FileFailure::Failed) {
        showMoveProblem(*ed.kit);
        return;
    }
    // A play moved away, or found gone, leaves the list; one in that playbook already stays.
    if (!moved.ok() || moved.value) dropSelectedPlay(ed);
    closeWindowMove(ed);
    storage::buildPlaybookLists(*ed.files, ed.catalogue);
}

}  // namespace

void showWindowMove(editor::Editor& ed) {
    gui::Kit& kit = *ed.kit;
    gui::Window* window = kit.window(
        {.name = kWindow, .title = "Move Play", .width = gui::Extent::share(0.6), .fadeMs = 500, .onClose = [&ed] {
             closeWindowMove(ed);
         }});
    const auto& m = kit.theme().metrics;
    double gap = kit.px(m.spacing);
    // The window has no content yet, so its height here is its bare frame. On a screen 1000 high,
    // with a frame of 60, a button of 50 and a gap of 10, the list may take 940 - 120 = 820.
    double room = kScreenShare * ed.screen.height() - window->height() - kit.px(m.buttonHeight) - gap;
    auto destinations = services::playbookEntries(ed.settings, storage::playbookOf(ed.fileName).value_or(0));
    // The row count has to be read before the entries are moved into the list below.
    double height = services::listHeightForRows(kit, room, int(destinations.size()));
    kit.list({.name = "LST_PLAYBOOK2",
              .at = {.window = kWindow, .left = 0, .top = 0, .width = window->contentWidth(), .height = height},
              .title = "Select Destination Playbook",
              .entries = std::move(destinations),
              .onSelect = [&ed](int, const gui::ListEntry& entry) { onSelectDestination(ed, entry); }});
    kit.button({.name = kMove,
                .at = {.window = kWindow, .left = 0, .top = height + gap},
                .caption = "Move Play",
                .enabled = false,
                .onRelease = [&ed] { onMovePlay(ed); }});
}

void closeWindowMove(editor::Editor& ed) {
    ed.modal.windowOpening = false;
    ed.kit->destroy(kWindow);
    ed.modal.releaseMenuAfter(ed.runtime, 100);  // windowopen stays raised for the Load Play window
}

}  // namespace windows
