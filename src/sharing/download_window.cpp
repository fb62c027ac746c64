/*
 * Lets the coach browse shared plays by playbook and download one into the editor. Opening the
 * window fetches the list, whose answer is split by playbook into the sharing state; the widgets
 * only show what that state holds. A chosen play is fetched into a temporary file, judged, and
 * then stored and loaded, dropped, or held until the coach agrees to replace a differing one.
 * Answers may arrive after the window has closed, so they look its widgets up by name. The request
 * callbacks hold the Sharing by reference, so it must outlive them.
 */
#include "sharing/download_window.h"

#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "editor/undo.h"
#include "gui/icons.h"
#include "gui/kit.h"
#include "services/modal.h"
#include "sharing/shared_list.h"
#include "sharing/sharing.h"
#include "sharing/transfer_bar.h"
#include "storage/play_files.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"
#include "services/playbook_entries.h"

namespace sharing {

namespace {

constexpr const char* kWindow = "WIN_DOWNLOAD";
constexpr const char* kPlaybooks = "LST_PLAYBOOK";
constexpr const char* kPlays = "LST_PLAYS";
constexpr const char* kTeamOnly = "CHK_1";
constexpr const char* kDownload = "BUT_DOWNLOAD";
constexpr const char* kReplace = "WIN_REPLACE";
constexpr double kDownloadBarStep = 0.4;
constexpr double kLoadDelayMs = 50;
constexpr double kScreenShare = 0.88;  // the most of the screen's height the window takes

// playbook is the index as it stands, 1 for the first playbook. Each entry carries the file name
// as its data, which onPlaySelected takes as the file to download.
std::vector<gui::ListEntry> sharedEntries(const SharingState& state, int playbook) {
    std::vector<gui::ListEntry> entries;
    for (const storage::PlaybookEntry& e : state.sharedPlays[playbook]) entries.push_back({e.caption, e.fileName});
    return entries;
}

// The list and button names are shared with other windows: only an open Download window's
// widgets are touched.
bool windowIsOpen(gui::Kit& kit) { return kit.find<gui::Window>(kWindow) != nullptr; }

void setDownloadEnabled(gui::Kit& kit, bool enabled) {
    if (auto* button = kit.find<gui::Button>(kDownload)) button->setEnabled(enabled);
}

// LST_PLAYS shows that playbook's shared plays, none selected; Download waits for a choice.
void showSharedList(gui::Kit& kit, const SharingState& state, int playbook) {
    if (auto* plays = kit.find<gui::List>(kPlays)) plays->setEntries(sharedEntries(state, playbook));
    setDownloadEnabled(kit, false);
}

// Row 1 is playbook 1 because the playbook list is built with none left out. The plays are
// refilled along with the highlight so that the two lists agree.
void showPlaybookOne(gui::Kit& kit, const SharingState& state) {
    showSharedList(kit, state, 1);
    if (auto* playbooks = kit.find<gui::List>(kPlaybooks)) playbooks->highlight(1);
}

void onTeamOnlyChanged(Sharing& sharing, bool checked) {
    sharing.state.teamPlaysOnly = checked;
    // The lists held so far stay on show until the answer to this fetch replaces them.
    fetchSharedPlays(sharing);
    showPlaybookOne(*sharing.ed.kit, sharing.state);
}

void onPlaySelected(Sharing& sharing, const gui::ListEntry& entry) {
    sharing.ed.fileName = entry.data;
    // This choice stays in the state when the list is refilled; it is the disabled button that
    // keeps an earlier choice from being downloaded.
    sharing.state.downloadFile = entry.data;
    setDownloadEnabled(*sharing.ed.kit, true);
}

// The frames after frame 1 go, in place mode with no path lines, ahead of the load.
void clearEditorForDownload(editor::Editor& ed) {
    // Comes before the cut, so that the editing step begins while the play still has all its
    // frames.
    editor::beginChange(ed);
    ed.play.cutToFirstFrame();
    editor::placeModeOn(ed);
    editor::clearPathLines(ed);
}

// serverUrl must end in a slash, as the path is joined straight onto it. Each space becomes %20
// and other characters pass unchanged: "my play" ends the address as "my%20play".
std::string playUrl(const storage::Settings& settings, const std::string& name) {
    std::string url = settings.serverUrl + "plays/hockey/";
    for (char c : name) url += c == ' ' ? std::string("%20") : std::string(1, c);
    return url;
}

// The shared way out for a failed request, a status outside 2xx, an answer that is no play and a
// file that could not be stored. The reason goes to the debugger, while the coach sees one fixed
// message. It removes the temporary file and ends the transfer that downloadPlay began on the bar.
void downloadFailed(Sharing& sharing, const Download& download, const std::string& why) {
    editor::Editor& ed = sharing.ed;
    ed.debugger.print("download of " + download.name + ": " + why);
    discardDownload(*ed.files, download);
    endTransferOnBar(*ed.kit, sharing.state.barTransfers);
    services::showAlert(*ed.kit, ed.modal, "Network error - download failed");
}

void makeWindow(Sharing& sharing) {
    editor::Editor& ed = sharing.ed;
    gui::Kit& kit = *ed.kit;
    gui::Window* win = kit.window({.name = kWindow,
                                   .title = "Download Plays",
                                   .width = gui::Extent::share(0.85),
                                   .fadeMs = 500,
                                   .onClose = [&ed] { closeWindowDownload(ed); }});
    // Two lists side by side, of whole rows; the team filter and the Download button in a
    // row below them.
    const double gap = kit.px(kit.theme().metrics.spacing), rowHeight = kit.px(kit.theme().metrics.buttonHeight);
    // The window's height is read before any list is added to it; the button row and the gap above
    // it come off as well.
    const double room = kScreenShare * ed.screen.height() - win->height() - rowHeight - gap;
    // With a title and border of 40, rows of 50 and a room of 400, seven whole rows fit and the
    // height is 390. Nine is the upper limit, one row for each playbook.
    const double listHeight = services::listHeightForRows(kit, room, 9);
    // For a content width of 1000 and a gap of 10, left is 400 and right 590, so the plays run
    // from 410 to 1000. Below them the check box ends at 400 + 295 = 695 and the button starts at
    // 705, which leaves the same gap.
    const double width = win->contentWidth(), left = width * 0.4, right = width - left - gap;
    const double rowTop = listHeight + gap;
    auto at = [](double x, double y, double w, double h) {
        return gui::Place{.window = kWindow, .left = x, .top = y, .width = w, .height = h};
    };
    // The handler refers to the state and copies no lists, so a tap shows whatever the latest
    // answer brought.
    kit.list({.name = kPlaybooks,
              .at = at(0, 0, left, listHeight),
              .title = "Playbooks",
              .entries = services::playbookEntries(ed.settings),
              .onSelect = [&kit, &state = sharing.state](int, const gui::ListEntry& entry) {
                  showSharedList(kit, state, services::playbookNumber(entry));
              }});
    kit.checkBox({.name = kTeamOnly,
                  .at = at(0, rowTop, left + right / 2, rowHeight),
                  .caption = "Only show my team plays.",
                  .checked = sharing.state.teamPlaysOnly,
                  .enabled = ed.settings.teamPin != storage::kNoTeamPin,
                  .onChange = [&sharing](bool checked) { onTeamOnlyChanged(sharing, checked); }});
    // Starts with playbook 1 of the lists from an earlier fetch, if there was one, until the new
    // answer arrives.
    kit.list({.name = kPlays,
              .at = at(left + gap, 0, right, listHeight),
              .title = "Plays to Download",
              .entries = sharedEntries(sharing.state, 1),
              .onSelect = [&sharing](int, const gui::ListEntry& entry) { onPlaySelected(sharing, entry); }});
    kit.button({.name = kDownload,
                .at = at(width - right / 2, rowTop, right / 2, rowHeight),
                .caption = "Download",
                .icon = gui::icons::kCloudDownload,
                .enabled = false,
                .onRelease = [&sharing] { downloadPlay(sharing); }});
}

}  // namespace

void showWindowDownload(Sharing& sharing) {
    editor::Editor& ed = sharing.ed;
    ed.modal.windowOpen = true;
    // The filter outlives the window; without a team there is nothing to filter by.
    if (ed.settings.teamPin == storage::kNoTeamPin) sharing.state.teamPlaysOnly = false;
    // The window must exist before the fetch: without a network the answer is handled inside that
    // call, and its alert then comes after the window.
    makeWindow(sharing);
    fetchSharedPlays(sharing);
    if (auto* playbooks = ed.kit->find<gui::List>(kPlaybooks)) playbooks->highlight(1);
}

// Also the window's own onClose handler, so closing by hand and closing after a download take the
// same steps. The window goes at once, but the editor stays held for another 100 ms.
void closeWindowDownload(editor::Editor& ed) {
    ed.kit->destroy(kWindow);
    ed.modal.releaseAllAfter(ed.runtime, 100);
    editor::reloadFormations(ed);
}

void fetchSharedPlays(Sharing& sharing) {
    const storage::Settings& settings = sharing.ed.settings;
    std::string url = settings.serverUrl + "hkdownload.php";
    // The PIN is sent whenever a team is set, whether or not the filter is ticked; the filter is
    // applied to the answer instead.
    if (settings.teamPin != storage::kNoTeamPin) url += "?team=" + settings.teamPin;
    if (!sharing.http) return onSharedListAnswer(sharing, services::noNetwork());
    sharing.http->get(url, [&sharing](const services::HttpEvent& event) { onSharedListAnswer(sharing, event); });
}

void onSharedListAnswer(Sharing& sharing, const services::HttpEvent& event) {
    editor::Editor& ed = sharing.ed;
    if (event.phase == services::HttpEvent::Phase::Progress) return;
    // Covers both a request that failed, which brings its own error text, and an answer such as
    // 404, which has only a status. The lists fetched earlier stay as they are.
    if (!event.succeeded()) {
        std::string why = event.error.empty() ? "the server answered " + std::to_string(event.status) : event.error;
        ed.debugger.print("list: " + why);
        return services::showAlert(*ed.kit, ed.modal, "Can't connect to play server!  Please check your internet settings.");
    }
    // Filters by the check box as it stands when the answer arrives, not when the request was
    // sent. The result is kept even if the window has closed, ready for the next opening.
    sharing.state.sharedPlays = sharedPlayLists(event.body, sharing.state.teamPlaysOnly, ed.settings.teamPin);
    if (windowIsOpen(*ed.kit)) showPlaybookOne(*ed.kit, sharing.state);
}

void downloadPlay(Sharing& sharing) {
    editor::Editor& ed = sharing.ed;
    Download download = newDownload(sharing.state.downloadFile, sharing.state.downloadsStarted);
    beginTransferOnBar(*ed.kit, ed.screen, sharing.state.barTransfers);
    // Stays disabled after a failure too, until a play is selected again.
    setDownloadEnabled(*ed.kit, false);
    if (!sharing.http) return onDownloadAnswer(sharing, download, services::noNetwork());
    // The answer goes to the temporary name, so a play already stored under the real name is
    // untouched while it arrives. The callback holds its own copy of the download, as the coach
    // may select another play meanwhile.
    sharing.http->download(playUrl(ed.settings, download.name), ed.files->pathOf(download.temporary),
                           storage::kMaxSharedPlayBytes,
                           [&sharing, download](const services::HttpEvent& event) { onDownloadAnswer(sharing, download, event); });
}

namespace {

// Stores the downloaded play and loads it.
void useDownload(Sharing& sharing, const Download& download) {
    editor::Editor& ed = sharing.ed;
    // Storing comes first: if it fails, the play open in the editor has not been touched.
    if (auto kept = keepDownloadedPlay(*ed.files, download); !kept.ok()) return downloadFailed(sharing, download, kept.error);

    endTransferOnBar(*ed.kit, sharing.state.barTransfers);
    services::showAlert(*ed.kit, ed.modal, "Play downloaded successfully.");
    clearEditorForDownload(ed);
    // The load runs from a timer, after this function has cleared the editor and closed the
    // window. The name is copied because the download is gone by then.
    ed.runtime.after(kLoadDelayMs, [&ed, name = download.name] { editor::loadPlayOrTell(ed, name); });
    // Closing queues a release of all flags at 100 ms, although the success message is still up;
    // the timer in showAlert raises windowOpen again at 200 ms if it still shows.
    if (windowIsOpen(*ed.kit)) closeWindowDownload(ed);
    else editor::reloadFormations(ed);  // closed meanwhile: the new play is a formation all the same
}

// A stored play that differs from the shared one goes only when the coach says so; "No"
// keeps it and drops the download.
void askToReplace(Sharing& sharing, const Download& download) {
    editor::Editor& ed = sharing.ed;
    // The temporary file and the bar's transfer both stay open until the coach answers, so each
    // button has to settle them: Yes through useDownload, No right here.
    ed.modal.windowOpen = true;
    ed.kit->confirm({.name = kReplace,
                     .title = "Action",
                     .caption = "Replace your play \"" + storage::shownPlayName(download.name) + "\" with the shared one?",
                     .buttons = {{"Yes", gui::kAffirmativeIcon}, {"No", gui::kNegativeIcon}},
                     .widthShare = 0.65,
                     .fadeMs = 0,
                     .onPress = nullptr,
                     .onRelease = [&sharing, &ed, download](int button) {
                         // Queued ahead of useDownload, so that the later timer of its alert can
                         // raise the flag again.
                         ed.modal.releaseWindowAfter(ed.runtime, 200);
                         if (button == 1) return useDownload(sharing, download);
                         discardDownload(*ed.files, download);
                         endTransferOnBar(*ed.kit, sharing.state.barTransfers);
                     }});
}

}  // namespace

void onDownloadAnswer(Sharing& sharing, const Download& download, const services::HttpEvent& event) {
    using Phase = services::HttpEvent::Phase;
    // The bar moves by a fixed step for each progress event, whatever the number of bytes.
    if (event.phase == Phase::Progress) return stepTransferBar(*sharing.ed.kit, kDownloadBarStep);
    if (event.phase == Phase::Failed) return downloadFailed(sharing, download, event.error);
    // An error page also arrives as Ended, so the status is checked before the file is judged as a
    // play.
    if (!event.succeeded()) return downloadFailed(sharing, download, "the server answered " + std::to_string(event.status));
    switch (judgeDownload(*sharing.ed.files, download)) {
    case Downloaded::NotAPlay: return downloadFailed(sharing, download, "the answer is not a play");
    case Downloaded::DifferentPlay: return askToReplace(sharing, download);
    case Downloaded::Play: return useDownload(sharing, download);
    }
}

}  // namespace sharing
