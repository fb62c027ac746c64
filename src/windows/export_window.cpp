/*
 * Turns the editor's play into a file in the videos folder: a video or GIF made by a job while the
 * editor runs on, or a play sheet written within the call. The dialog's choice leads to
 * startExport or writePlaySheet, which check what they need, pick an unused file name and build a
 * request. exports.job is the shared state: it is set while an export runs, which makes
 * startExport refuse a second one, and endExport clears it. Messages go through showWhenFree,
 * which waits while a window is open.
 */
#include "windows/export_window.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "editor/editor.h"
#include "export/export_job.h"
#include "gui/kit.h"
#include "services/modal.h"

namespace windows {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBar = "EXPORTBAR";
constexpr double kBarTop = 44;  // below the header and the transfer bar
constexpr double kBarWidthShare = 0.4;
constexpr double kRetryMs = 100;

constexpr const char* kSheetCaption = "Play sheet (PDF)";

std::string barText(int percent) { return "Exporting: " + std::to_string(percent) + "%"; }

void showBar(gui::Kit& kit, const services::Screen& screen) {
    // The bar is centred: a screen 1000 wide gives a width of 400 and a left edge at 300.
    double width = screen.width() * kBarWidthShare;
    kit.progressBar({.name = kBar,
                     .at = {.left = (screen.width() - width) / 2, .top = kBarTop, .width = width},
                     .value = 0,
                     .text = barText(0)});
}

void stepBar(gui::Kit& kit, int percent) {
    // The bar is looked up by name at each step instead of being held by pointer, so a step that
    // finds no bar does nothing.
    auto* bar = kit.find<gui::ProgressBar>(kBar);
    if (!bar) return;
    // The bar's value is a share of 1 while its text shows the percentage: 37 sets 0.37 and
    // "Exporting: 37%".
    bar->setValue(percent / 100.0);
    bar->setText(barText(percent));
}

// The message once no window is open: it never lands on top of a window the coach is in.
void showWhenFree(editor::Editor& ed, const std::string& message) {
    if (ed.modal.windowOpen) {
        // Looks again every 100 ms until the window flag is down. The message is captured by value
        // because the caller's string may be gone by then; ed is held by reference and has to
        // outlive the wait.
        ed.runtime.after(kRetryMs, [&ed, message] { showWhenFree(ed, message); });
        return;
    }
    services::showAlert(*ed.kit, ed.modal, message);
}

void endExport(editor::Editor& ed, exporting::Exports& exports, const model::Result<>& status, const std::string& name) {
    exports.job.reset();
    // The bar goes on failure as well as on success, whereas the name joins exports.videos only on
    // success.
    if (ed.kit->find(kBar)) ed.kit->destroy(kBar);
    if (!status.ok()) {
        ed.debugger.print("export: " + status.error);
        return showWhenFree(ed, "The play could not be exported: " + status.error);
    }
    exports.videos.push_back(name);
    showWhenFree(ed, "Saved in Videos: " + name);
}

// The device's videos folder, made if it is not there yet.
std::string videosFolder(const editor::Editor& ed) {
    std::string dir = ed.device.videosDir();
    std::error_code ec;
    // This overload reports a failure through ec instead of throwing.
    fs::create_directories(dir, ec);
    return dir;
}

}  // namespace

// The play name " Power/Play! " becomes "PowerPlay": the slash and the exclamation mark are
// dropped, then the outer spaces. With ".pdf" that gives "PowerPlay.pdf", or "PowerPlay 2.pdf" if
// the first is already there.
std::string exportFileName(const std::string& dir, const std::string& playName, const std::string& extension) {
    std::string base;
    // Read as unsigned char because std::isalnum is undefined for negative values, which a plain
    // char can hold for bytes outside ASCII.
    for (unsigned char c : playName)
        if (std::isalnum(c) || c == ' ' || c == '-' || c == '_') base += char(c);
    auto notSpace = [](unsigned char c) { return c != ' '; };
    base.erase(base.begin(), std::find_if(base.begin(), base.end(), notSpace));
    // base() turns the reverse iterator into the position just after the last character that is
    // not a space, so only trailing spaces are erased.
    base.erase(std::find_if(base.rbegin(), base.rend(), notSpace).base(), base.end());
    if (base.empty()) base = "Korvalo";
    std::string name = base + extension;
    std::error_code ec;
    // When the check itself fails, exists returns false, so an unreadable folder ends the loop
    // instead of numbering on forever.
    for (int n = 2; fs::exists(fs::path(dir) / name, ec); ++n) name = base + " " + std::to_string(n) + extension;
    return name;
}

std::string videoFileName(const std::string& dir, const std::string& playName, exporting::Format format) {
    return exportFileName(dir, playName, exporting::extensionOf(format));
}

bool exportRunning(const exporting::Exports& exports) { return exports.job != nullptr; }

void showExportChoice(editor::Editor& ed, exporting::Exports& exports) {
    if (ed.modal.windowOpen) return;
    // Set before the dialog is made, so a second press returns at the check above and messages
    // wait.
    ed.modal.windowOpen = true;
    ed.modal.windowOpening = true;
    // The formats the tools write: where there is no FFmpeg (a browser), GIF alone.
    std::vector<exporting::Format> offered;
    // The order of the buttons is what onRelease decodes: the formats from 1 in step with offered,
    // then the sheet if there is one, then Cancel. With three formats, 4 is the sheet and 5 is
    // Cancel.
    std::vector<gui::ConfirmButton> buttons;
    // Without tools every moving format is still listed, and startExport then tells the coach why
    // it cannot run.
    for (const exporting::FormatRow& row : exporting::kFormats)
        if (row.moving && (!exports.tools || exports.tools->writes(row.format))) {
            offered.push_back(row.format);
            buttons.push_back({row.label, gui::kAffirmativeIcon});
        }
    const bool sheet = bool(exports.writeSheet);
    if (sheet) buttons.push_back({kSheetCaption, 0});  // no icon: the caption is long
    buttons.push_back({"Cancel", gui::kNegativeIcon});
    bool videos = !exports.tools || exports.tools->writes(exporting::Format::Mp4);
    ed.kit->confirm({.name = "WIN_EXPORT",
                     .title = "Export",
                     .caption = videos ? "Save this play as a video for your players, or as a page to print:|MP4 plays everywhere, GIF in any chat."
                                       : "Save this play as a GIF for your players:|it plays in any chat. MP4 and WebM|need the desktop app.",
                     .buttons = buttons,
                     .widthShare = 0.92,
                     .fadeMs = 0,
                     .onPress = nullptr,
                     .onRelease =
                         [&ed, &exports, offered, sheet](int button) {
                             // The modal release is set for 100 ms and the chosen action for 150
                             // ms, so the action comes after the dialog has let go. Cancel matches
                             // neither branch below and only releases.
                             ed.modal.releaseAllAfter(ed.runtime, 100);
                             if (button >= 1 && button <= int(offered.size()))
                                 // Each tells the coach why when it cannot.
                                 ed.runtime.after(150, [&ed, &exports, f = offered[size_t(button - 1)]] {
                                     static_cast<void>(startExport(ed, exports, f));
                                 });
                             else if (sheet && button == int(offered.size()) + 1)
                                 ed.runtime.after(150, [&ed, &exports] { static_cast<void>(writePlaySheet(ed, exports)); });
                         }});
}

bool startExport(editor::Editor& ed, exporting::Exports& exports, exporting::Format format) {
    if (exportRunning(exports)) {
        showWhenFree(ed, "An export is running already; it ends with a message.");
        return false;
    }
    // A video needs at least two frames, while the play sheet makes do with one.
    if (ed.play.frames.size() < 2) {
        showWhenFree(ed, "There is nothing to play yet: record the play first.");
        return false;
    }
    if (!exports.tools || ed.device.videosDir().empty()) {
        showWhenFree(ed, "The play could not be exported: export is not available here.");
        return false;
    }
    const std::string dir = videosFolder(ed);
    std::string name = videoFileName(dir, ed.playName, format);
    exporting::ExportRequest request;
    request.video.format = format;
    request.video.fps = playbackFps(ed.settings.playbackDelayMs, format);
    request.path = (fs::path(dir) / name).string();
    request.replace = false;
    // The bar goes up before the job is made, so that the job's first progress step finds it.
    showBar(*ed.kit, ed.screen);
    // The callbacks hold ed and exports by reference, so both must outlive the job. The file name
    // is copied into the last one, because the local name is gone when the export ends.
    exports.job = std::make_unique<exporting::ExportJob>(
        ed.runtime, exporting::clipFromPlay(ed.play, ed.settings.showLines, ed.screen.size()), std::move(request), *exports.tools,
        ed.device.assetsDir(), [&ed](int percent) { stepBar(*ed.kit, percent); },
        [&ed, &exports, name](const model::Result<>& status) { endExport(ed, exports, status, name); });
    // True means that the export has started; its outcome reaches the coach later, through
    // endExport.
    return true;
}

// Does not look at exports.job, so a sheet can be written while a video export is running.
bool writePlaySheet(editor::Editor& ed, exporting::Exports& exports) {
    if (ed.play.frames.empty()) {
        showWhenFree(ed, "There is nothing to print yet: place the players and press Start.");
        return false;
    }
    if (!exports.writeSheet || ed.device.videosDir().empty()) {
        showWhenFree(ed, "The play sheet could not be written: it is not available here.");
        return false;
    }
    const std::string dir = videosFolder(ed);
    std::string name = exportFileName(dir, ed.playName, ".pdf");
    int playbook = ed.catalogue.playbook;
    // Playbooks 1 to 9 map to indexes 0 to 8, so playbook 3 takes playbookNames[2]; any other
    // number leaves the field empty. A play without a name is titled "Untitled play" on the sheet,
    // though its file name starts with "Korvalo".
    exporting::SheetRequest request{.clip = exporting::clipFromPlay(ed.play, ed.settings.showLines, ed.screen.size()),
                         .name = ed.playName.empty() ? "Untitled play" : ed.playName,
                         .playbook = playbook >= 1 && playbook <= 9 ? ed.settings.playbookNames[size_t(playbook - 1)] : "",
                         .description = ed.play.description,
                         .path = (fs::path(dir) / name).string()};
    // Runs to its end before returning, so the result is known here and no bar or job is needed.
    model::Result<> status = exports.writeSheet(request);
    if (!status.ok()) {
        ed.debugger.print("play sheet: " + status.error);
        showWhenFree(ed, "The play sheet could not be written: " + status.error);
        return false;
    }
    exports.videos.push_back(name);
    showWhenFree(ed, "Saved in Videos: " + name);
    return true;
}

}  // namespace windows
