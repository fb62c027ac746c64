#include "windows/load_window.h"
#include "editor/editor.h"

#include <array>
#include <functional>

#include "app/context.h"
#include "app/modal.h"
#include "editor/flight.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "model/frame_apply.h"
#include "storage/play_files.h"
#include "storage/playbooks.h"
#include "storage/share_links.h"
#include "windows/move_window.h"
#include "windows/playbook_entries.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_LOAD";
constexpr const char* kPlaybooks = "LST_PLAYBOOK";
constexpr const char* kPlays = "LST_PLAYS";
// Enabled and disabled together: they act on the selected play.
constexpr std::array<const char*, 4> kActionButtons = {"BUT_LOAD", "BUT_UPLOAD", "BUT_MOVE", "BUT_DELETE"};
constexpr double kScreenShare = 0.94;  // the most of the screen's height the window takes
constexpr const char* kPlayNotRead = "This play could not be read.";
// The share link of the selected play, when it was uploaded from here.
constexpr const char* kLinkLabel = "lblShareLink";
constexpr const char* kCopyLink = "BUT_COPYLINK";

// The link row shows the selected play's share link, or nothing.
void showShareLink(app::Context& ctx, const std::string& link) {
    if (auto* label = ctx.kit->find<gui::Label>(kLinkLabel)) label->setCaption(link);
    if (auto* button = ctx.kit->find<gui::Button>(kCopyLink)) button->setEnabled(!link.empty());
}

void enableActions(app::Context& ctx, bool enabled) {
    for (const char* name : kActionButtons)
        if (auto* button = ctx.kit->find<gui::Button>(name)) button->setEnabled(enabled);
    std::optional<std::string> id = enabled ? storage::shareIdOf(*ctx.files, ctx.editor->fileName) : std::nullopt;
    showShareLink(ctx, id ? storage::shareLink(ctx.settings.defaultURL, *id) : "");
}

void showPlaybook(app::Context& ctx, int playbook) {
    std::vector<gui::ListEntry> entries;
    for (const storage::PlaybookEntry& e : ctx.catalogue.lists[size_t(playbook)])
        entries.push_back({e.caption, e.fileName});
    if (auto* plays = ctx.kit->find<gui::List>(kPlays)) plays->setEntries(std::move(entries));
}

// A play that has left the shown playbook is dropped from its list too, so that showing the
// playbook again does not bring it back.
void forgetPlay(app::Context& ctx, const std::string& fileName) {
    std::erase_if(ctx.catalogue.lists[size_t(ctx.catalogue.playbook)],
                  [&](const storage::PlaybookEntry& e) { return e.fileName == fileName; });
}

void onSelectPlaybook(app::Context& ctx, const gui::ListEntry& entry) {
    ctx.catalogue.playbook = playbookNumber(entry);  // also the playbook the next save suggests
    showPlaybook(ctx, ctx.catalogue.playbook);
    enableActions(ctx, false);
}

void onSelectPlay(app::Context& ctx, int k, const gui::ListEntry& entry) {
    ctx.editor->listPos = k;
    ctx.editor->fileName = entry.data;
    enableActions(ctx, true);
}

// The delete icon of edit mode: the file goes at once, without a question (the list has
// removed the entry already).
void onDeletePlay(app::Context& ctx, const gui::ListEntry& entry) {
    storage::deletePlay(*ctx.files, entry.data);
    forgetPlay(ctx, entry.data);
    if (auto* plays = ctx.kit->find<gui::List>(kPlays)) plays->highlight(0);
    enableActions(ctx, false);
}

// A file that is gone since the listing, or that the reader refuses, loads nothing: the
// current play stays as it is and the coach is told.
void loadSelectedPlay(app::Context& ctx) {
    const bool loaded = editor::loadPlay(*ctx.editor, ctx.editor->fileName);
    closeWindowLoad(ctx);
    if (!loaded) app::showAlert(*ctx.kit, ctx.modal, kPlayNotRead);
}

void addLists(app::Context& ctx, double width, double height) {
    double gap = ctx.kit->px(ctx.kit->theme().metrics.spacing);
    ctx.kit->list({.name = kPlaybooks,
                   .at = {.window = kWindow, .left = 0, .top = 0, .width = width, .height = height},
                   .title = "Playbooks",
                   .entries = playbookEntries(ctx),
                   .onSelect = [&ctx](int, const gui::ListEntry& entry) { onSelectPlaybook(ctx, entry); }});
    ctx.kit->list({.name = kPlays,
                   .at = {.window = kWindow, .left = width + gap, .top = 0, .width = width, .height = height},
                   .title = "Play List",
                   .onSelect = [&ctx](int k, const gui::ListEntry& entry) { onSelectPlay(ctx, k, entry); },
                   .onDelete = [&ctx](int, const gui::ListEntry& entry) { onDeletePlay(ctx, entry); }});
}

// A row of the four action buttons. Each acts only on a selected play and releases
// menupressed 100 ms after its action.
void addActionButtons(app::Context& ctx, double top, double contentWidth) {
    const std::array<std::pair<const char*, std::function<void()>>, 4> actions = {{
        {"Load Play", [&ctx] { loadSelectedPlay(ctx); }},
        {"Upload Play", [&ctx] { app::raise(ctx.hooks.offerUpload); }},
        {"Move Play", [&ctx] { showWindowMove(ctx); }},
        {"Delete Play", [&ctx] { ShowDeleteResponse(ctx, "Delete this play?"); }},
    }};
    double gap = ctx.kit->px(ctx.kit->theme().metrics.spacing);
    double width = (contentWidth - 3 * gap) / 4;
    for (size_t i = 0; i < actions.size(); ++i) {
        auto action = actions[i].second;
        ctx.kit->button({.name = kActionButtons[i],
                         .at = {.window = kWindow, .left = double(i) * (width + gap), .top = top, .width = width},
                         .caption = actions[i].first,
                         .enabled = false,
                         .onRelease = [&ctx, action] {
                             if (ctx.editor->fileName.empty()) return;
                             action();
                             ctx.modal.releaseMenuAfter(ctx.runtime, 100);
                         }});
    }
}

// Below the buttons: the selected play's share link and a button that copies it.
void addShareLinkRow(app::Context& ctx, double top, double contentWidth) {
    double gap = ctx.kit->px(ctx.kit->theme().metrics.spacing);
    double buttonWidth = (contentWidth - 3 * gap) / 4;
    double height = ctx.kit->px(ctx.kit->theme().metrics.buttonHeight);
    ctx.kit->label({.name = kLinkLabel,
                    .at = {.window = kWindow, .left = 0, .top = top, .width = contentWidth - buttonWidth - gap, .height = height}});
    ctx.kit->button({.name = kCopyLink,
                     .at = {.window = kWindow, .left = contentWidth - buttonWidth, .top = top, .width = buttonWidth},
                     .caption = "Copy Link",
                     .enabled = false,
                     .onRelease = [&ctx] {
                         if (auto* label = ctx.kit->find<gui::Label>(kLinkLabel); label && !label->caption().empty())
                             ctx.runtime.clipboard().setText(label->caption());
                     }});
}

}  // namespace

// Opening Load leaves only frame 1 of the play, in place mode, even when nothing is loaded
// then. The command dispatch has stopped playback already; a ball in flight stops too, as
// on Reset, or it would go on recording under the window.
void onLoadCommand(app::Context& ctx) {
    editor::beginChange(*ctx.editor);
    editor::stopFlight(*ctx.editor);
    ctx.play.cutToFirstFrame();
    editor::placeModeOn(*ctx.editor);
    app::raise(ctx.hooks.clearPathLines);
    editor::endChange(*ctx.editor);  // a step of its own: a play loaded next is another
    ctx.modal.showWindow = true;
    showWindowLoad(ctx);
}

void showWindowLoad(app::Context& ctx) {
    ctx.modal.windowOpen = true;
    gui::Kit& kit = *ctx.kit;
    gui::Window* window = kit.window(
        {.name = kWindow, .title = "Load Play", .width = gui::Extent::share(0.92), .fadeMs = 500, .onClose = [&ctx] {
             closeWindowLoad(ctx);
         }});
    const auto& m = kit.theme().metrics;
    double gap = kit.px(m.spacing);
    // The window fits its content; the lists take the height left for them in whole rows.
    double row = kit.px(m.buttonHeight) + gap;
    double room = kScreenShare * ctx.screen.height() - window->height() - 2 * row;
    double listHeight = listHeightForRows(kit, room, 9);
    addLists(ctx, (window->contentWidth() - gap) / 2, listHeight);
    addActionButtons(ctx, listHeight + gap, window->contentWidth());
    addShareLinkRow(ctx, listHeight + gap + row, window->contentWidth());

    storage::buildPlaybookLists(*ctx.files, ctx.catalogue);
    auto* playbooks = kit.find<gui::List>(kPlaybooks);
    playbooks->highlight(ctx.catalogue.playbook);
    playbooks->reveal(ctx.catalogue.playbook);
    showPlaybook(ctx, ctx.catalogue.playbook);
}

void closeWindowLoad(app::Context& ctx) {
    ctx.modal.showWindow = false;
    ctx.kit->destroy(kWindow);
    ctx.modal.releaseAllAfter(ctx.runtime, 100);
}

void ShowDeleteResponse(app::Context& ctx, const std::string& question) {
    app::showQuestion(*ctx.kit, question, [&ctx](int button) {
        if (button != 1) return;
        storage::deletePlay(*ctx.files, ctx.editor->fileName);
        dropSelectedPlay(ctx);
    });
}

void dropSelectedPlay(app::Context& ctx) {
    forgetPlay(ctx, ctx.editor->fileName);
    if (auto* plays = ctx.kit->find<gui::List>(kPlays)) {
        plays->removeEntry(ctx.editor->listPos, false);
        plays->highlight(0);
    }
    enableActions(ctx, false);
}

}  // namespace windows
