#include "sharing/download_window.h"
#include "editor/editor.h"

#include <string>
#include <vector>

#include "app/context.h"
#include "app/modal.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "model/frame_apply.h"
#include "sharing/shared_list.h"
#include "sharing/transfer_bar.h"
#include "storage/play_files.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"
#include "windows/playbook_entries.h"

namespace sharing {

namespace {

constexpr const char* kWindow = "WIN_DOWNLOAD";
constexpr const char* kPlaybooks = "LST_PLAYBOOK";
constexpr const char* kPlays = "LST_PLAYS";
constexpr const char* kTeamOnly = "CHK_1";
constexpr const char* kDownload = "BUT_DOWNLOAD";
constexpr const char* kReplace = "WIN_REPLACE";
constexpr double kBarStep = 0.4;
constexpr double kLoadDelayMs = 50;
constexpr double kScreenShare = 0.88;  // the most of the screen's height the window takes

std::vector<gui::ListEntry> sharedEntries(const app::Context& ctx, int playbook) {
    std::vector<gui::ListEntry> entries;
    for (const storage::PlaybookEntry& e : ctx.sharing.sharedPlays[playbook]) entries.push_back({e.caption, e.fileName});
    return entries;
}

// The list and button names are shared with other windows: only an open Download window's
// widgets are touched.
bool windowIsOpen(const app::Context& ctx) { return ctx.kit->find<gui::Window>(kWindow) != nullptr; }

void setDownloadEnabled(app::Context& ctx, bool enabled) {
    if (auto* button = ctx.kit->find<gui::Button>(kDownload)) button->setEnabled(enabled);
}

// LST_PLAYS shows that playbook's shared plays, none selected; Download waits for a choice.
void showSharedList(app::Context& ctx, int playbook) {
    if (auto* plays = ctx.kit->find<gui::List>(kPlays)) plays->setEntries(sharedEntries(ctx, playbook));
    setDownloadEnabled(ctx, false);
}

void showPlaybookOne(app::Context& ctx) {
    showSharedList(ctx, 1);
    if (auto* playbooks = ctx.kit->find<gui::List>(kPlaybooks)) playbooks->highlight(1);
}

void onTeamOnlyChanged(app::Context& ctx, bool checked) {
    ctx.sharing.teamPlaysOnly = checked;
    fetchSharedPlays(ctx);
    showPlaybookOne(ctx);
}

void onPlaySelected(app::Context& ctx, const gui::ListEntry& entry) {
    ctx.editor->fileName = entry.data;
    ctx.sharing.downloadFile = entry.data;
    setDownloadEnabled(ctx, true);
}

// The frames after frame 1 go, in place mode with no path lines, ahead of the load.
void clearEditorForDownload(app::Context& ctx) {
    editor::beginChange(*ctx.editor);
    ctx.play.cutToFirstFrame();
    editor::placeModeOn(*ctx.editor);
    editor::clearPathLines(*ctx.editor);
}

std::string playUrl(const app::Context& ctx, const std::string& name) {
    std::string url = ctx.settings.defaultURL + "plays/hockey/";
    for (char c : name) url += c == ' ' ? std::string("%20") : std::string(1, c);
    return url;
}

void downloadFailed(app::Context& ctx, const Download& download, const std::string& why) {
    ctx.debugger.print("download of " + download.name + ": " + why);
    discardDownload(ctx, download);
    endTransferOnBar(ctx);
    app::showAlert(*ctx.kit, ctx.modal, "Network error - download failed");
}

void makeWindow(app::Context& ctx) {
    gui::Kit& kit = *ctx.kit;
    gui::Window* win = kit.window({.name = kWindow,
                                   .title = "Download Plays",
                                   .width = gui::Extent::share(0.85),
                                   .fadeMs = 500,
                                   .onClose = [&ctx] { closeWindowDownload(ctx); }});
    // Two lists side by side, of whole rows; the team filter and the Download button in a
    // row below them.
    const double gap = kit.px(kit.theme().metrics.spacing), rowHeight = kit.px(kit.theme().metrics.buttonHeight);
    const double room = kScreenShare * ctx.screen.height() - win->height() - rowHeight - gap;
    const double listHeight = windows::listHeightForRows(kit, room, 9);
    const double width = win->contentWidth(), left = width * 0.4, right = width - left - gap;
    const double rowTop = listHeight + gap;
    auto at = [](double x, double y, double w, double h) {
        return gui::Place{.window = kWindow, .left = x, .top = y, .width = w, .height = h};
    };
    kit.list({.name = kPlaybooks,
              .at = at(0, 0, left, listHeight),
              .title = "Playbooks",
              .entries = windows::playbookEntries(ctx.settings),
              .onSelect = [&ctx](int, const gui::ListEntry& entry) {
                  showSharedList(ctx, windows::playbookNumber(entry));
              }});
    kit.checkBox({.name = kTeamOnly,
                  .at = at(0, rowTop, left + right / 2, rowHeight),
                  .caption = "Only show my team plays.",
                  .checked = ctx.sharing.teamPlaysOnly,
                  .enabled = ctx.settings.defaultTeam != storage::kNoTeamPin,
                  .onChange = [&ctx](bool checked) { onTeamOnlyChanged(ctx, checked); }});
    kit.list({.name = kPlays,
              .at = at(left + gap, 0, right, listHeight),
              .title = "Plays to Download",
              .entries = sharedEntries(ctx, 1),
              .onSelect = [&ctx](int, const gui::ListEntry& entry) { onPlaySelected(ctx, entry); }});
    kit.button({.name = kDownload,
                .at = at(width - right / 2, rowTop, right / 2, rowHeight),
                .caption = "Download",
                .icon = 77,
                .enabled = false,
                .onRelease = [&ctx] { downloadPlay(ctx); }});
}

}  // namespace

void showWindowDownload(app::Context& ctx) {
    ctx.modal.windowOpen = true;
    // The filter outlives the window; without a team there is nothing to filter by.
    if (ctx.settings.defaultTeam == storage::kNoTeamPin) ctx.sharing.teamPlaysOnly = false;
    makeWindow(ctx);
    fetchSharedPlays(ctx);
    if (auto* playbooks = ctx.kit->find<gui::List>(kPlaybooks)) playbooks->highlight(1);
}

void closeWindowDownload(app::Context& ctx) {
    ctx.kit->destroy(kWindow);
    ctx.modal.releaseAllAfter(ctx.runtime, 100);
    ctx.editor->formationList = storage::formationFiles(*ctx.files);
}

void fetchSharedPlays(app::Context& ctx) {
    std::string url = ctx.settings.defaultURL + "hkdownload.php";
    if (ctx.settings.defaultTeam != storage::kNoTeamPin) url += "?team=" + ctx.settings.defaultTeam;
    if (!ctx.http) return networkListener2(ctx, app::noNetwork());
    ctx.http->get(url, [&ctx](const app::HttpEvent& event) { networkListener2(ctx, event); });
}

void networkListener2(app::Context& ctx, const app::HttpEvent& event) {
    if (event.phase == app::HttpEvent::Phase::Progress) return;
    if (!event.succeeded()) {
        std::string why = event.error.empty() ? "the server answered " + std::to_string(event.status) : event.error;
        ctx.debugger.print("list: " + why);
        return app::showAlert(*ctx.kit, ctx.modal, "Can't connect to play server!  Please check your internet settings.");
    }
    ctx.sharing.sharedPlays = sharedPlayLists(event.body, ctx.sharing.teamPlaysOnly, ctx.settings.defaultTeam);
    if (windowIsOpen(ctx)) showPlaybookOne(ctx);
}

void downloadPlay(app::Context& ctx) {
    Download download = newDownload(ctx, ctx.sharing.downloadFile);
    beginTransferOnBar(ctx);
    setDownloadEnabled(ctx, false);
    if (!ctx.http) return downloadListener(ctx, download, app::noNetwork());
    ctx.http->download(playUrl(ctx, download.name), ctx.files->pathOf(download.temporary), storage::kMaxSharedPlayBytes,
                       [&ctx, download](const app::HttpEvent& event) { downloadListener(ctx, download, event); });
}

namespace {

// Stores the downloaded play and loads it.
void useDownload(app::Context& ctx, const Download& download) {
    if (auto kept = keepDownloadedPlay(ctx, download); !kept) return downloadFailed(ctx, download, kept.error);

    endTransferOnBar(ctx);
    app::showAlert(*ctx.kit, ctx.modal, "Play downloaded successfully.");
    clearEditorForDownload(ctx);
    ctx.runtime.after(kLoadDelayMs, [&ctx, name = download.name] { editor::loadPlay(*ctx.editor, name); });
    if (windowIsOpen(ctx)) closeWindowDownload(ctx);
    else ctx.editor->formationList = storage::formationFiles(*ctx.files);  // closed meanwhile: the new play is a formation all the same
}

// A stored play that differs from the shared one goes only when the coach says so; "No"
// keeps it and drops the download.
void askToReplace(app::Context& ctx, const Download& download) {
    ctx.modal.windowOpen = true;
    ctx.kit->confirm({.name = kReplace,
                      .title = "Action",
                      .caption = "Replace your play \"" + storage::shownPlayName(download.name) + "\" with the shared one?",
                      .buttons = {{"Yes", 15}, {"No", 16}},
                      .widthShare = 0.65,
                      .fadeMs = 0,
                      .onPress = nullptr,
                      .onRelease = [&ctx, download](int button) {
                          ctx.modal.releaseWindowAfter(ctx.runtime, 200);
                          if (button == 1) return useDownload(ctx, download);
                          discardDownload(ctx, download);
                          endTransferOnBar(ctx);
                      }});
}

}  // namespace

void downloadListener(app::Context& ctx, const Download& download, const app::HttpEvent& event) {
    using Phase = app::HttpEvent::Phase;
    if (event.phase == Phase::Progress) return stepTransferBar(ctx, kBarStep);
    if (event.phase == Phase::Failed) return downloadFailed(ctx, download, event.error);
    if (!event.succeeded()) return downloadFailed(ctx, download, "the server answered " + std::to_string(event.status));
    if (replacesAnotherPlay(ctx, download)) return askToReplace(ctx, download);
    useDownload(ctx, download);
}

}  // namespace sharing
