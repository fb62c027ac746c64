#include "platform/window/shortcuts.h"

#include "app/context.h"
#include "gui/icon_bar.h"

namespace window {

namespace {

// Command-bar slots.
enum Slot { kLoad = 2, kSave = 3, kRewind = 5, kStepBack = 6, kPlay = 7, kStop = 8, kStepForward = 9, kHelp = 12 };

}  // namespace

Shortcuts::Shortcuts(app::Context& ctx)
    : ctx_(ctx), listener_(ctx.runtime.stage().addKeyListener([this](const engine::KeyEvent& e) { return onKey(e); })) {}

Shortcuts::~Shortcuts() { ctx_.runtime.stage().removeKeyListener(listener_); }

std::optional<int> Shortcuts::slotFor(const engine::KeyEvent& key, bool playing) {
    if (key.ctrl) {
        if (key.name == "s") return kSave;
        if (key.name == "o") return kLoad;
        return std::nullopt;
    }
    if (key.name == "space") return playing ? kStop : kPlay;
    if (key.name == "left") return kStepBack;
    if (key.name == "right") return kStepForward;
    if (key.name == "home") return kRewind;
    if (key.name == "f1") return kHelp;
    return std::nullopt;
}

bool Shortcuts::onKey(const engine::KeyEvent& key) {
    engine::Stage& stage = ctx_.runtime.stage();
    if (key.phase == "up") {
        if (key.name != heldKey_) return false;
        heldKey_.clear();
        stage.touch(engine::Phase::Ended, heldX_, heldY_, kTouchId);
        return true;
    }
    if (!ctx_.V.Menu) return false;  // no editor yet
    std::optional<int> slot = slotFor(key, ctx_.runtime.timers().isRunning(ctx_.timer1));
    if (!slot) return false;
    if (!heldKey_.empty()) return true;  // one key at a time, as the bar takes one finger; and the system's repeats
    gui::Point p = ctx_.V.Menu->slotPoint(*slot);
    heldKey_ = key.name;
    heldX_ = p.x;
    heldY_ = p.y;
    stage.touch(engine::Phase::Began, p.x, p.y, kTouchId);
    return true;
}

}  // namespace window
