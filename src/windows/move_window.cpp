#include "windows/move_window.h"
#include "editor/editor.h"

#include "app/context.h"
#include "app/modal.h"
#include "gui/kit.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"
#include "windows/load_window.h"
#include "windows/playbook_entries.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_MOVE";
constexpr const char* kMove = "BUT_MOVE2";
constexpr const char* kProblem = "moveProblem";
constexpr double kScreenShare = 0.94;  // the most of the screen's height the window takes

void onSelectDestination(app::Context& ctx, const gui::ListEntry& entry) {
    ctx.editor->itemNum = playbookNumber(entry);
    if (auto* move = ctx.kit->find<gui::Button>(kMove)) move->setEnabled(true);
}

// Beside the Move button, in the window that stays open: the play is where it was.
void showMoveProblem(app::Context& ctx) {
    gui::Kit& kit = *ctx.kit;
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

void onMovePlay(app::Context& ctx) {
    if (ctx.editor->fileName.empty()) return;
    switch (storage::movePlay(*ctx.files, ctx.editor->fileName, ctx.editor->itemNum)) {
        case storage::MoveResult::Failed: showMoveProblem(ctx); return;
        case storage::MoveResult::AlreadyThere: break;  // nothing moved: the play stays listed
        case storage::MoveResult::Moved:
        case storage::MoveResult::SourceMissing: dropSelectedPlay(ctx); break;
    }
    closeWindowMove(ctx);
    storage::buildPlaybookLists(*ctx.files, ctx.catalogue);
}

}  // namespace

void showWindowMove(app::Context& ctx) {
    gui::Kit& kit = *ctx.kit;
    gui::Window* window = kit.window(
        {.name = kWindow, .title = "Move Play", .width = gui::Extent::share(0.6), .fadeMs = 500, .onClose = [&ctx] {
             closeWindowMove(ctx);
         }});
    const auto& m = kit.theme().metrics;
    double gap = kit.px(m.spacing);
    double room = kScreenShare * ctx.screen.height() - window->height() - kit.px(m.buttonHeight) - gap;
    auto destinations = playbookEntries(ctx, storage::playbookOf(ctx.editor->fileName).value_or(0));
    double height = listHeightForRows(kit, room, int(destinations.size()));
    kit.list({.name = "LST_PLAYBOOK2",
              .at = {.window = kWindow, .left = 0, .top = 0, .width = window->contentWidth(), .height = height},
              .title = "Select Destination Playbook",
              .entries = std::move(destinations),
              .onSelect = [&ctx](int, const gui::ListEntry& entry) { onSelectDestination(ctx, entry); }});
    kit.button({.name = kMove,
                .at = {.window = kWindow, .left = 0, .top = height + gap},
                .caption = "Move Play",
                .enabled = false,
                .onRelease = [&ctx] { onMovePlay(ctx); }});
}

void closeWindowMove(app::Context& ctx) {
    ctx.modal.showWindow = false;
    ctx.kit->destroy(kWindow);
    ctx.modal.releaseMenuAfter(ctx.runtime, 100);  // windowopen stays raised for the Load Play window
}

}  // namespace windows
