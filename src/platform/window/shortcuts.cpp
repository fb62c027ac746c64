#include "platform/window/shortcuts.h"
#include "editor/editor.h"

#include "app/context.h"
#include "editor/undo.h"
#include "gui/icon_bar.h"

namespace desktop {

Shortcuts::Shortcuts(app::Context& ctx)
    : ctx_(ctx), listener_(ctx.runtime.stage().addKeyListener([this](const engine::KeyEvent& e) { return onKey(e); })) {}

Shortcuts::~Shortcuts() { ctx_.runtime.stage().removeKeyListener(listener_); }

std::optional<int> Shortcuts::slotFor(const engine::KeyEvent& key, bool playing) {
    std::optional<services::Command> command = services::commandForKey(key.name, key.ctrl, playing);
    if (!command) return std::nullopt;
    return services::slotOf(*command);
}

// Ctrl+Z takes the last change back, Ctrl+Shift+Z and Ctrl+Y make it again; held, they
// repeat. They press no slot: undo acts when nothing is under way (editor::canUndoNow).
bool Shortcuts::onHistoryKey(const engine::KeyEvent& key) {
    if (!key.ctrl || key.phase != "down" || !ctx_.editor.commandBar) return false;
    if (key.name == "z" && !key.shift) static_cast<void>(editor::undo(ctx_.editor));
    else if (key.name == "z" || key.name == "y") static_cast<void>(editor::redo(ctx_.editor));
    else return false;
    return true;
}

bool Shortcuts::onKey(const engine::KeyEvent& key) {
    if (onHistoryKey(key)) return true;
    engine::Stage& stage = ctx_.runtime.stage();
    if (key.phase == "up") {
        if (key.name != heldKey_) return false;
        heldKey_.clear();
        stage.touch(engine::Phase::Ended, heldX_, heldY_, kTouchId);
        return true;
    }
    if (!ctx_.editor.commandBar) return false;  // no editor yet
    std::optional<int> slot = slotFor(key, ctx_.runtime.timers().isRunning(ctx_.editor.playbackTimer));
    if (!slot) return false;
    if (!heldKey_.empty()) return true;  // one key at a time, as the bar takes one finger; and the system's repeats
    gui::Point p = ctx_.editor.commandBar->slotPoint(*slot);
    if (services::isHeld(services::commandAt(*slot))) {
        // A tap for each press and each of the system's repeats: one step each.
        stage.touch(engine::Phase::Began, p.x, p.y, kTouchId);
        stage.touch(engine::Phase::Ended, p.x, p.y, kTouchId);
        return true;
    }
    heldKey_ = key.name;
    heldX_ = p.x;
    heldY_ = p.y;
    stage.touch(engine::Phase::Began, p.x, p.y, kTouchId);
    return true;
}

}  // namespace desktop
