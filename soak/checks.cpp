/*
 * Looks at the app's state after each step of a soak run and describes the first fault it finds as
 * text. checkFrames() and checkBalls() judge a single moment, while the three classes compare it
 * with what they remembered from the call before, so one object of each must see the whole run in
 * order. ModalWatch and WindowFrames both build on windowsShowing(), with and without dialogs.
 * SavedPlays reads the saved file back and compares it with the frames in memory.
 */
#include "soak/checks.h"
#include "editor/editor.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/context.h"
#include "gui/kit.h"
#include "storage/play_document.h"
#include "storage/play_name.h"

namespace soak {

namespace {

constexpr double kFlagsReleaseMs = 300;

// The names of the windows showing, or empty; with `dialogs`, also the dialogs and native
// alerts.
std::string windowsShowing(const app::Context& ctx, bool dialogs = true) {
    // Each name is added with a space before it, which the fault messages rely on when they join
    // this text straight to a word.
    std::string names;
    if (dialogs)
        for (const services::NativeAlert& a : ctx.nativeAlerts.showing()) names += " alert \"" + a.title + "\"";
    if (!ctx.kit) return names;
    for (const gui::Widget* w : ctx.kit->widgets())
        if ((w->kind() == gui::WidgetKind::Window || (dialogs && w->kind() == gui::WidgetKind::Confirm)) &&
            w->isShowing())
            names += " " + w->name();
    return names;
}

// A slot as a play file gives it back: an absent slot, or one beyond a flight frame, is 0.
model::Slot asWritten(const model::Frame& frame, int n) {
    model::Slot s = frame.get(n);
    return s.isAbsent() ? model::Slot::number(0) : s;
}

// Only the held side goes through asWritten(), since the file has already turned absent slots into
// 0. The loop runs over the full frame size even for a shorter flight frame, so the slots beyond
// its end must read back as 0 too.
std::string compareFrames(const std::vector<model::Frame>& held, const std::vector<model::Frame>& read) {
    if (held.size() != read.size())
        return std::to_string(held.size()) + " frames held, " + std::to_string(read.size()) + " read back";
    for (size_t i = 0; i < held.size(); ++i)
        for (int n = 1; n <= model::kFrameSlots; ++n)
            if (!(asWritten(held[i], n) == read[i].get(n)))
                return "frame " + std::to_string(i + 1) + " slot " + std::to_string(n) + ": held " +
                       std::to_string(held[i].get(n).num()) + ", read back " + std::to_string(read[i].get(n).num());
    return "";
}

}  // namespace

std::string checkFrames(const app::Context& ctx) {
    const int n = int(ctx.play.frames.size());
    // A play of one frame allows ticks 1 and 2, one of five frames allows 1 to 5. Without frames
    // the tick is not tested at all.
    const int last = std::max(n, 2);
    if (n > 0 && (ctx.play.currentFrame < 1 || ctx.play.currentFrame > last))
        return "tick " + std::to_string(ctx.play.currentFrame) + " outside 1.." + std::to_string(last) + " on a play of " +
               std::to_string(n) + " frames";
    for (int i = 0; i < n; ++i) {
        int size = ctx.play.frames[i].size();
        if (size != model::kFrameSlots && size != model::kFlightFrameSlots)
            return "frame " + std::to_string(i + 1) + " has " + std::to_string(size) + " slots";
    }
    return "";
}

std::string checkBalls(const app::Context& ctx) {
    std::map<int, int> carrier;  // ball -> player
    for (const model::Player& p : ctx.play.players) {
        const int b = p.carriedBall;
        // Ball numbers start at 1; zero or less means the player carries none.
        if (b <= 0) continue;
        if (carrier.count(b))
            return "ball " + std::to_string(b) + " carried by players " + std::to_string(carrier[b]) + " and " +
                   std::to_string(p.index);
        carrier[b] = p.index;
        // Hidden players count for the double-carry test above but not for this one. A number
        // beyond the list of balls is let by here without being looked up.
        if (p.visible && b <= int(ctx.play.balls.size()) && ctx.play.balls[b - 1].visible)
            return "ball " + std::to_string(b) + " on the rink while player " + std::to_string(p.index) + " carries it";
    }
    return "";
}

void ModalWatch::beforeInput(double now) {
    // With a close at 1000, an input at 1200 drops the watch, while one at 1300 leaves it for
    // after() to judge.
    if (closedAt_ && now < *closedAt_ + kFlagsReleaseMs) closedAt_.reset();
}

// Runs in two steps: it first judges a close noted by an earlier call, then notes what shows now
// for the next one. The time of a close is taken when the text of names goes from filled to empty,
// so closing one of two windows does not start the wait.
std::string ModalWatch::after(const app::Context& ctx, double now, bool fingerDown) {
    std::string fault;
    const std::string windows = windowsShowing(ctx);
    // A window that opened since (a message at the end of an export) holds the flags rightly.
    if (closedAt_ && now >= *closedAt_ + kFlagsReleaseMs && !fingerDown && windows.empty()) {
        if (ctx.modal.windowOpen || ctx.modal.windowOpening || ctx.modal.menuPressed)
            fault = std::string("modal flags still set ") + std::to_string(now - *closedAt_) +
                    " ms after the last window closed: windowopen " + (ctx.modal.windowOpen ? "true" : "false") +
                    ", showwindow " + (ctx.modal.windowOpening ? "true" : "false") + ", menupressed " +
                    (ctx.modal.menuPressed ? "true" : "false") + " (closed:" + lastClosed_ + ")";
        // Each close is judged once, so flags that stay set are not reported again on every later
        // line.
        closedAt_.reset();
    }
    if (!windows.empty()) {
        closedAt_.reset();
    } else if (!windowsBefore_.empty()) {
        closedAt_ = now;
        lastClosed_ = windowsBefore_;
    }
    windowsBefore_ = windows;
    return fault;
}

std::string WindowFrames::after(const app::Context& ctx) {
    const std::string windows = windowsShowing(ctx, false);
    const size_t frames = ctx.play.frames.size();
    std::string fault;
    // Only an unchanged set of windows is judged. When one opened or closed since the last call,
    // the new frames may have come while it was not there.
    if (!windows.empty() && windows == windowsBefore_ && frames > framesBefore_)
        fault = std::to_string(frames - framesBefore_) + " frames appended while" + windows + " showed";
    windowsBefore_ = windows;
    framesBefore_ = frames;
    return fault;
}

// The comparison uses the frames held at the time of the call, so it has to run before a later
// input changes the play. On the first call with a directory every file counts as new, but only
// the app's current play is compared.
std::string SavedPlays::after(const app::Context& ctx) {
    std::string fault;
    if (!ctx.files) return fault;  // the splash: no documents yet
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ctx.files->dir(), ec)) {
        const std::string name = entry.path().filename().string();
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) != 0) continue;
        // The time is kept in nanoseconds, so two saves within the same second can still differ. A
        // file put in place by a rename shows up by its inode even if time and size agree.
        const Stamp stamp{st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_size};
        auto [it, added] = seen_.try_emplace(name, stamp);
        const bool changed = added || it->second != stamp;
        // The stamp is stored before the filters below, so a change is looked at once, whether or
        // not it is compared.
        it->second = stamp;
        if (!changed || name != ctx.editor.fileName || !storage::isPlayFileName(name) || !fault.empty()) continue;
        // Counted before loading, so a play that fails to load is included.
        ++compared_;
        auto doc = storage::loadPlayDocument(*ctx.files, name);
        fault = doc ? compareFrames(ctx.play.frames, doc->frames) : "saved play does not load";
        if (!fault.empty()) fault = name + ": " + fault;
    }
    return fault;
}

}  // namespace soak
