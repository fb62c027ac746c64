/*
 * Takes a video export from the choice window to its closing message. A picked button leads to
 * startExport, which checks that an export can run, finds an unused file name and hands the play
 * to an ExportJob. The job's callbacks move the progress bar and at last reach endExport, which
 * drops the job and reports. ctx is captured by reference throughout, so it must outlive the
 * timers and the job. ctx.videoExport marks an export as running until endExport resets it.
 */
#include "export/export_control.h"
#include "editor/editor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/context.h"
#include "app/modal.h"
#include "export/export_job.h"
#include "gui/kit.h"

namespace exporting {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBar = "EXPORTBAR";
constexpr double kBarTop = 44;  // below the header and the transfer bar
constexpr double kBarWidthShare = 0.4;
constexpr double kRetryMs = 100;

struct Choice {
    const char* caption;
    Format format;
};
// The order sets the button numbers: the window's button 2 is kChoices[1], GIF, and Cancel follows
// as button 4.
constexpr Choice kChoices[] = {{"MP4", Format::Mp4}, {"GIF", Format::Gif}, {"WebM", Format::Webm}};

std::string barText(int percent) { return "Exporting: " + std::to_string(percent) + "%"; }

void showBar(app::Context& ctx) {
    double width = ctx.screen.width() * kBarWidthShare;
    ctx.kit->progressBar({.name = kBar,
                          .at = {.left = (ctx.screen.width() - width) / 2, .top = kBarTop, .width = width},
                          .value = 0,
                          .text = barText(0)});
}

void stepBar(app::Context& ctx, int percent) {
    auto* bar = ctx.kit->find<gui::ProgressBar>(kBar);
    if (!bar) return;
    bar->setValue(percent / 100.0);
    bar->setText(barText(percent));
}

// The message once no window is open: it never lands on top of a window the coach is in.
void showWhenFree(app::Context& ctx, const std::string& message) {
    if (ctx.modal.windowOpen) {
        // The message is copied into the timer, since the caller's string may be gone when it
        // fires.
        ctx.runtime.after(kRetryMs, [&ctx, message] { showWhenFree(ctx, message); });
        return;
    }
    app::showAlert(*ctx.kit, ctx.modal, message);
}

void endExport(app::Context& ctx, const Status& status, const std::string& name) {
    // This callback runs as a copy held by the posted task, so status and name stay valid although
    // the job is dropped here.
    ctx.videoExport.reset();
    if (ctx.kit->find(kBar)) ctx.kit->destroy(kBar);
    if (!status.ok()) {
        ctx.debugger.print("export: " + status.error);
        return showWhenFree(ctx, "The play could not be exported: " + status.error);
    }
    ctx.videos.push_back(name);
    showWhenFree(ctx, "Saved in Videos: " + name);
}

}  // namespace

// Keeps letters, digits, spaces, hyphens and underscores and trims spaces at both ends, so "
// Out/Up: 3 " becomes "OutUp 3"; a name with nothing left gets a fixed one. If "Slant.mp4" and
// "Slant 2.mp4" exist, the result is "Slant 3.mp4". The name is not reserved, just unused at the
// time of the check.
std::string videoFileName(const std::string& dir, const std::string& playName, Format format) {
    std::string base;
    for (unsigned char c : playName)
        if (std::isalnum(c) || c == ' ' || c == '-' || c == '_') base += char(c);
    auto notSpace = [](unsigned char c) { return c != ' '; };
    base.erase(base.begin(), std::find_if(base.begin(), base.end(), notSpace));
    // base() of the reverse iterator points just past the last character to keep.
    base.erase(std::find_if(base.rbegin(), base.rend(), notSpace).base(), base.end());
    if (base.empty()) base = "Korvalo";
    std::string name = base + extensionOf(format);
    std::error_code ec;
    for (int n = 2; fs::exists(fs::path(dir) / name, ec); ++n) name = base + " " + std::to_string(n) + extensionOf(format);
    return name;
}

bool exportRunning(const app::Context& ctx) { return ctx.videoExport != nullptr; }

void showExportChoice(app::Context& ctx) {
    if (ctx.modal.windowOpen) return;
    ctx.modal.windowOpen = true;
    ctx.modal.showWindow = true;
    std::vector<gui::ConfirmButton> buttons;
    for (const Choice& c : kChoices) buttons.push_back({c.caption, 15});
    buttons.push_back({"Cancel", 16});
    ctx.kit->confirm({.name = "WIN_EXPORT",
                      .title = "Export",
                      .caption = "Save this play as a video for your players:|MP4 plays everywhere, GIF in any chat.",
                      .buttons = buttons,
                      .widthShare = 0.65,
                      .fadeMs = 0,
                      .onPress = nullptr,
                      .onRelease =
                          [&ctx](int button) {
                              ctx.modal.releaseAllAfter(ctx.runtime, 100);
                              // Cancel, button 4, falls outside the range and starts nothing. The
                              // start waits 150 ms, past the 100 ms given to releaseAllAfter; a
                              // message that still finds a window open waits in showWhenFree.
                              if (button >= 1 && button <= int(std::size(kChoices)))
                                  ctx.runtime.after(150, [&ctx, f = kChoices[button - 1].format] { startExport(ctx, f); });
                          }});
}

bool startExport(app::Context& ctx, Format format) {
    if (exportRunning(ctx)) {
        showWhenFree(ctx, "An export is running already; it ends with a message.");
        return false;
    }
    if (ctx.play.frames.size() < 2) {
        showWhenFree(ctx, "There is nothing to play yet: record the play first.");
        return false;
    }
    if (!ctx.videoTools || ctx.device.videosDir().empty()) {
        showWhenFree(ctx, "The play could not be exported: export is not available here.");
        return false;
    }
    std::string dir = ctx.device.videosDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string name = videoFileName(dir, ctx.editor->playName, format);
    ExportRequest request;
    // Size and range keep their defaults: 1024 x 768 and the whole play.
    request.video.format = format;
    request.path = (fs::path(dir) / name).string();
    // If another file takes the name after the check above, it is not overwritten: the encoder's
    // finish() fails instead.
    request.replace = false;
    showBar(ctx);
    ctx.videoExport = std::make_shared<ExportJob>(
        ctx.runtime, clipFromEditor(ctx), std::move(request), *ctx.videoTools, ctx.device.assetsDir(),
        [&ctx](int percent) { stepBar(ctx, percent); },
        [&ctx, name](const Status& status) { endExport(ctx, status, name); });
    return true;
}

}  // namespace exporting
