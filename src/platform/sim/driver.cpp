/*
 * Builds the app around a simulated device and a recording HTTP layer, then plays script commands
 * into it as touches, keys, frames and exports. A script line is parsed, each command passes
 * through run to runCommand, and gui commands go on to runGui. The virtual clock moves only
 * through wait and frames, in steps of a sixtieth of a second; net and awaitExport sleep in real
 * time and just deliver posted work.
 */
#include "platform/sim/driver.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/context.h"
#include "editor/recovery.h"
#include "editor/undo.h"
#include "export/export_clip.h"
#include "windows/export_window.h"
#include "gui/actions.h"
#include "gui/kit.h"
#include "platform/sim/dump.h"
#include "platform/export/play_sheet.h"
#include "services/native_alert.h"

namespace sim {

namespace {

// Reads the number at the start and ignores what follows it; text that starts with no number gives
// 0.
double num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

constexpr double kBarHeight = 70;
constexpr int kBarSlots = 16;

}  // namespace

// Each object is built on the ones before it, and the members are declared in that order, so app_
// is destroyed before the runtime, device and HTTP layer it uses.
Driver::Driver(DriverOptions options) : assetsDir_(options.device.assetsDir) {
    metrics_ = std::make_unique<platform::TtfMetrics>(assetsDir_);
    runtime_ = std::make_unique<engine::Runtime>(*metrics_);
    device_ = std::make_unique<SimDevice>(options.device);
    curl_ = std::make_unique<platform::CurlHttp>(*runtime_);
    http_ = std::make_unique<platform::RecordingHttp>(*curl_);
    videoTools_ = std::make_unique<platform::FfmpegVideoTools>(assetsDir_);
    app_ = std::make_unique<app::App>(*runtime_, *device_,
                                      app::Options{options.serverUrl, options.debug, http_.get(), videoTools_.get(), platform::writeAppPlaySheet});
    // Set before start(), so the hook is in place for whatever the app does while starting.
    device_->capture = [this](const std::string& path) { return shot(path); };
    startError_ = app_->start().error;
}

Driver::~Driver() = default;

void Driver::runFrame() {
    ++frame_;
    // Computed from the count, not summed, so rounding does not build up: frame 60 falls at 1000
    // ms.
    runtime_->frame(frame_ * 1000.0 / 60.0);
}

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
    // After wait(20) the clock is at 20 with one frame run; frames(1) then takes it to 33.3. The
    // max keeps the clock from going back when n is 0.
    clock_ = std::max(clock_, frame_ * 1000.0 / 60.0);
}

void Driver::wait(double ms) {
    // Time short of a frame is carried over: from 0, wait(10) runs nothing, and a second wait(10)
    // reaches 20 and runs the frame due at 16.7. The 1e-9 below lets a frame due exactly at the
    // target run despite rounding.
    double target = clock_ + std::max(0.0, ms);
    while ((frame_ + 1) * 1000.0 / 60.0 <= target + 1e-9) runFrame();
    clock_ = target;
}

void Driver::net(double ms) {
    using Clock = std::chrono::steady_clock;
    const auto budget = std::chrono::duration<double, std::milli>(std::max(0.0, ms));
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(budget);
    for (;;) {
        // Comes before the test, so work already posted is delivered even with a budget of 0.
        runtime_->runPosted();
        if (http_->inFlight() == 0 || Clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Driver::touch(engine::Phase phase, double x, double y) { runtime_->stage().touch(phase, x, y, 0); }

void Driver::barTouch(int slot, int heldFrames) {
    const app::Context& c = context();
    // Slots count from 1 and the touch lands mid-slot: on a screen 1280 wide, slot 1 is at 40 and
    // slot 16 at 1240.
    double x = (slot - 0.5) * c.screen.width() / kBarSlots;
    double y = c.screen.height() - kBarHeight / 2;
    touch(engine::Phase::Began, x, y);
    frames(heldFrames);
    touch(engine::Phase::Ended, x, y);
}

nlohmann::json Driver::dump() { return dumpState(*this); }

model::Result<> Driver::shot(const std::string& path) {
    // Made once and reused, so it keeps the content area of the first shot.
    if (!screen_) screen_ = std::make_unique<platform::OffscreenScreen>(assetsDir_, context().screen.area);
    screen_->draw(runtime_->stage().root());
    return screen_->savePng(path);
}

Result Driver::exportPlay(const std::string& format) {
    std::optional<exporting::Format> f = exporting::formatOfPath("." + format);
    if (!f || !exporting::rowOf(*f).moving)
        return {Outcome::Failed, "export needs " + exporting::extensionList(true) + ", not " + format};
    // One that cannot start tells the coach why, as the dialog's choice does.
    static_cast<void>(windows::startExport(context().editor, context().exports, *f));
    awaitExport();
    return {};
}

void Driver::awaitExport() {
    // Has no time limit. The loop itself must run the posted work, since it holds up the thread
    // that would otherwise do so.
    while (windows::exportRunning(context().exports)) {
        runtime_->runPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

Result Driver::run(const std::string& line) {
    std::vector<Command> cmds;
    ParseError error;
    // A line that does not parse runs none of its commands.
    if (!parseScript(line, cmds, error)) return {Outcome::Failed, error.message};
    std::string out;
    for (const auto& c : cmds) {
        Result r = run(c, out);
        if (r.kind != Outcome::Ok) return r;
    }
    return {};
}

// The app's own file writes in the background are done when a command ends, as its export
// is: what a script reads next is on disk.
Result Driver::run(const Command& cmd, std::string& out) {
    Result r = runCommand(cmd, out);
    // Reached after a failed command too, since the outcome is held in r.
    editor::settleRecovery(context().editor);
    return r;
}

// Arguments are read by position without counting them, so cmd must already hold those its name
// needs.
Result Driver::runCommand(const Command& cmd, std::string& out) {
    const auto& a = cmd.args;
    const std::string& n = cmd.name;
    using engine::Phase;
    if (n == "dump") {
        // Bytes that are not UTF-8 (a play name cut inside a character) are written as U+FFFD.
        std::string text = dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (a.empty()) {
            out += text + "\n";
        } else {
            std::ofstream f(a[0]);
            f << text << "\n";
            // A file that did not open fails the writes as well, so one test covers both.
            if (!f) return {Outcome::Failed, "cannot write " + a[0]};
        }
        return {};
    }
    if (n == "shot") return shot(a[0]).ok() ? Result{} : Result{Outcome::Failed, "cannot write " + a[0]};
    if (context().exited) return {};  // after the app asked to end, only dump and shot run

    if (n == "wait") wait(num(a[0]));
    else if (n == "frames") frames(int(num(a[0])));
    else if (n == "net") net(a.empty() ? 10000 : num(a[0]));
    else if (n == "export") return exportPlay(a[0]);
    else if (n == "down") touch(Phase::Began, num(a[0]), num(a[1]));
    else if (n == "move") touch(Phase::Moved, num(a[0]), num(a[1]));
    else if (n == "up") touch(Phase::Ended, num(a[0]), num(a[1]));
    else if (n == "cancel") touch(Phase::Cancelled, num(a[0]), num(a[1]));
    else if (n == "tap") {
        // No frame runs between the two phases, unlike `bar`, which holds for one.
        touch(Phase::Began, num(a[0]), num(a[1]));
        touch(Phase::Ended, num(a[0]), num(a[1]));
    } else if (n == "drag") {
        double x1 = num(a[0]), y1 = num(a[1]), x2 = num(a[2]), y2 = num(a[3]);
        // At least one step, which also keeps the division below from being by 0. A drag from 0 to
        // 100 in 4 steps moves to 25, 50, 75 and 100, one frame before each.
        int steps = a.size() > 4 ? std::max(1, int(num(a[4]))) : 10;
        touch(Phase::Began, x1, y1);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            touch(Phase::Moved, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        }
        touch(Phase::Ended, x2, y2);
    } else if (n == "undo") {
        static_cast<void>(editor::undo(context().editor));
    } else if (n == "redo") {
        static_cast<void>(editor::redo(context().editor));
    } else if (n == "bar") barTouch(int(num(a[0])), 1);
    else if (n == "hold") barTouch(int(num(a[0])), int(num(a[1])));
    else if (n == "key") {
        static_cast<void>(runtime_->stage().key({a[0], "down", ""}));
        static_cast<void>(runtime_->stage().key({a[0], "up", ""}));
    } else if (n == "gui") {
        return runGui(cmd);
    } else if (n == "alert") {
        if (!context().nativeAlerts.press(int(num(a[0])))) return {Outcome::NotShowing, "no alert button " + a[0]};
    } else {
        return {Outcome::Failed, "not available yet: " + n};
    }
    return {};
}

Result Driver::runGui(const Command& cmd) {
    const auto& a = cmd.args;
    const std::string& action = a[0];
    gui::Actions act(*context().kit);
    bool ok = false;
    if (action == "click") ok = act.click(a[1]);
    else if (action == "button") ok = act.pressButton(a[1], int(num(a[2])));
    else if (action == "close") ok = act.close(a[1]);
    else if (action == "select") ok = act.select(a[1], int(num(a[2])));
    else if (action == "swipe") ok = act.swipe(a[1]);
    else if (action == "quitedit") ok = act.quitEdit(a[1]);
    else if (action == "delete") ok = act.deleteEntry(a[1], int(num(a[2])));
    else if (action == "slide") ok = act.slide(a[1], num(a[2]));
    else if (action == "focus") ok = act.focus(a[1]);
    else if (action == "keyboard") ok = act.pressForKeyboard(a[1]);
    else if (action == "keys") ok = act.keys(a[1]);
    else if (action == "key") ok = act.key(a[1]);
    else if (action == "outside") ok = act.outside();
    if (ok) return {};
    // `outside` needs no target, so the action stands in for the missing name in the message.
    std::string what = a.size() > 1 ? a[1] : action;
    return {Outcome::NotShowing, "gui " + action + ": " + what + " is not showing"};
}

}  // namespace sim
