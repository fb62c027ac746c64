#include "windows/load_window.h"

#include <array>
#include <functional>

#include "editor/editor.h"
#include "editor/flight.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "model/frame_apply.h"
#include "services/modal.h"
#include "storage/play_files.h"
#include "storage/playbooks.h"
#include "storage/share_links.h"
#include "windows/move_window.h"
#include "services/playbook_entries.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_LOAD";
constexpr const char* kPlaybooks = "LST_PLAYBOOK";
constexpr const char* kPlays = "LST_PLAYS";
// Enabled and disabled together: they act on the selected play.
constexpr std::array<const char*, 4> kActionButtons = {"BUT_LOAD", "BUT_UPLOAD", "BUT_MOVE", "BUT_DELETE"};
constexpr double kScreenShare = 0.94;  // the most of the screen's height the window takes
// The share link of the selected play, when it was uploaded from here.
constexpr const char* kLinkLabel = "lblShareLink";
constexpr const char* kCopyLink = "BUT_COPYLINK";

// The link row shows the selected play's share link, or nothing.
void showShareLink(gui::Kit& kit, const std::string& link) {
    if (auto* label = kit.find<gui::Label>(kLinkLabel)) label->setCaption(link);
    if (auto* button = kit.find<gui::Button>(kCopyLink)) button->setEnabled(!link.empty());
}

void enableActions(editor::Editor& ed, bool enabled) {
    for (const char* name : kActionButtons)
        if (auto* button = ed.kit->find<gui::Button>(name)) button->setEnabled(enabled);
    std::optional<std::string> id = enabled ? storage::shareIdOf(*ed.files, ed.fileName) : std::nullopt;
    showShareLink(*ed.kit, id ? storage::shareLink(ed.settings.serverUrl, *id) : "");
}

}  // namespace

void refreshShareLink(editor::Editor& ed) {
    auto* load = ed.kit->find<gui::Button>(kActionButtons[0]);
    if (load && load->enabled()) enableActions(ed, true);
}

namespace {

void showPlaybook(gui::Kit& kit, const storage::Catalogue& catalogue, int playbook) {
    std::vector<gui::ListEntry> entries;
    for (const storage::PlaybookEntry& e : catalogue.lists[size_t(playbook)])
        entries.push_back({e.caption, e.fileName});
    if (auto* plays = kit.find<gui::List>(kPlays)) plays->setEntries(std::move(entries));
}

// A play that has left the shown playbook is dropped from its list too, so that showing the
// playbook again does not bring it back.
void forgetPlay(storage::Catalogue& catalogue, const std::string& fileName) {
    std::erase_if(catalogue.lists[size_t(catalogue.playbook)],
                  [&](const storage::PlaybookEntry& e) { return e.fileName == fileName; });
}

void onSelectPlaybook(editor::Editor& ed, const gui::ListEntry& entry) {
    ed.catalogue.playbook = services::playbookNumber(entry);  // also the playbook the next save suggests
    showPlaybook(*ed.kit, ed.catalogue, ed.catalogue.playbook);
    enableActions(ed, false);
}

void onSelectPlay(editor::Editor& ed, int k, const gui::ListEntry& entry) {
    ed.listPos = k;
    ed.fileName = entry.data;
    enableActions(ed, true);
}

// The delete icon of edit mode: the file goes at once, without a question (the list has
// removed the entry already).
void onDeletePlay(editor::Editor& ed, const gui::ListEntry& entry) {
    storage::deletePlay(*ed.files, entry.data);
    forgetPlay(ed.catalogue, entry.data);
    if (auto* plays = ed.kit->find<gui::List>(kPlays)) plays->highlight(0);
    enableActions(ed, false);
}

// A file that is gone since the listing, or that the reader refuses, loads nothing: the
// current play stays as it is and the coach is told.
void loadSelectedPlay(editor::Editor& ed) {
    const model::Result<> loaded = editor::loadPlay(ed, ed.fileName);
    closeWindowLoad(ed);
    if (!loaded.ok()) editor::tellUnloaded(ed, ed.fileName, loaded);
}

void addLists(editor::Editor& ed, double width, double height) {
    double gap = ed.kit->px(ed.kit->theme().metrics.spacing);
    ed.kit->list({.name = kPlaybooks,
                  .at = {.window = kWindow, .left = 0, .top = 0, .width = width, .height = height},
                  .title = "Playbooks",
                  .entries = services::playbookEntries(ed.settings),
                  .onSelect = [&ed](int, const gui::ListEntry& entry) { onSelectPlaybook(ed, entry); }});
    ed.kit->list({.name = kPlays,
                  .at = {.window = kWindow, .left = width + gap, .top = 0, .width = width, .height = height},
                  .title = "Play List",
                  .onSelect = [&ed](int k, const gui::ListEntry& entry) { onSelectPlay(ed, k, entry); },
                  .onDelete = [&ed](int, const gui::ListEntry& entry) { onDeletePlay(ed, entry); }});
}

// The delete question "WIN_RESPONSE"; "Yes" removes the file fileName and its entry.
void askToDeletePlay(editor::Editor& ed) {
    services::showQuestion(*ed.kit, "Delete this play?", [&ed](int button) {
        if (button != 1) return;
        storage::deletePlay(*ed.files, ed.fileName);
        dropSelectedPlay(ed);
    });
}

// A row of the four action buttons. Each acts only on a selected play and releases
// menupressed 100 ms after its action.
void addActionButtons(editor::Editor& ed, double top, double contentWidth) {
    const std::array<std::pair<const char*, std::function<void()>>, 4> actions = {{
        {"Load Play", [&ed] { loadSelectedPlay(ed); }},
        {"Upload Play", [&ed] { services::raise(ed.hooks.offerUpload); }},
        {"Move Play", [&ed] { showWindowMove(ed); }},
        {"Delete Play", [&ed] { askToDeletePlay(ed); }},
    }};
    double gap = ed.kit->px(ed.kit->theme().metrics.spacing);
    double width = (contentWidth - 3 * gap) / 4;
    for (size_t i = 0; i < actions.size(); ++i) {
        auto action = actions[i].second;
        ed.kit->button({.name = kActionButtons[i],
                        .at = {.window = kWindow, .left = double(i) * (width + gap), .top = top, .width = width},
                        .caption = actions[i].first,
                        .enabled = false,
                        .onRelease = [&ed, action] {
                            if (ed.fileName.empty()) return;
                            action();
                            ed.modal.releaseMenuAfter(ed.runtime, 100);
                        }});
    }
}

// Below the buttons: the selected play's share link and a button that copies it.
void addShareLinkRow(editor::Editor& ed, double top, double contentWidth) {
    double gap = ed.kit->px(ed.kit->theme().metrics.spacing);
    double buttonWidth = (contentWidth - 3 * gap) / 4;
    double height = ed.kit->px(ed.kit->theme().metrics.buttonHeight);
    ed.kit->label(
        {.name = kLinkLabel,
         .at = {
             .window = kWindow, .left = 0, .top = top, .width = contentWidth - buttonWidth - gap, .height = height}});
    ed.kit->button({.name = kCopyLink,
                    .at = {.window = kWindow, .left = contentWidth - buttonWidth, .top = top, .width = buttonWidth},
                    .caption = "Copy Link",
                    .enabled = false,
                    .onRelease = [&ed] {
                        if (auto* label = ed.kit->find<gui::Label>(kLinkLabel); label && !label->caption().empty())
                            ed.runtime.clipboard().setText(label->caption());
                    }});
}

}  // namespace

// Opening Load leaves only frame 1 of the play, in place mode, even when nothing is loaded
// then. The command dispatch has stopped playback already; a ball in flight stops too, as
// on Reset, or it would go on recording under the window.
void onLoadCommand(editor::Editor& ed) {
    editor::beginChange(ed);
    editor::stopFlight(ed);
    ed.play.cutToFirstFrame();
    editor::placeModeOn(ed);
    editor::clearPathLines(ed);
    editor::endChange(ed);  // a step of its own: a play loaded next is another
    ed.modal.windowOpening = true;
    showWindowLoad(ed);
}

void showWindowLoad(editor::Editor& ed) {
    ed.modal.windowOpen = true;
    gui::Kit& kit = *ed.kit;
    gui::Window* window = kit.window(
        {.name = kWindow, .title = "Load Play", .width = gui::Extent::share(0.92), .fadeMs = 500, .onClose = [&ed] {
             closeWindowLoad(ed);
         }});
    const auto& m = kit.theme().metrics;
    double gap = kit.px(m.spacing);
    // The window fits its content; the lists take the height left for them in whole rows.
    double row = kit.px(m.buttonHeight) + gap;
    double room = kScreenShare * ed.screen.height() - window->height() - 2 * row;
    double listHeight = services::listHeightForRows(kit, room, 9);
    addLists(ed, (window->contentWidth() - gap) / 2, listHeight);
    addActionButtons(ed, listHeight + gap, window->contentWidth());
    addShareLinkRow(ed, listHeight + gap + row, window->contentWidth());

    storage::buildPlaybookLists(*ed.files, ed.catalogue);
    auto* playbooks = kit.find<gui::List>(kPlaybooks);
    playbooks->highlight(ed.catalogue.playbook);
    playbooks->reveal(ed.catalogue.playbook);
    showPlaybook(*ed.kit, ed.catalogue, ed.catalogue.playbook);
}

void closeWindowLoad(editor::Editor& ed) {
    ed.modal.windowOpening = false;
    ed.kit->destroy(kWindow);
    ed.modal.releaseAllAfter(ed.runtime, 100);
}

void dropSelectedPlay(editor::Editor& ed) {
    forgetPlay(ed.catalogue, ed.fileName);
    if (auto* plays = ed.kit->find<gui::List>(kPlays)) {
        plays->removeEntry(ed.listPos, false);
        plays->highlight(0);
    }
    enableActions(ed, false);
}

}  // namespace windows
