// The desktop's keys for the editor's commands: space plays or stops, Left and Right step one
// frame a press (held, at the system's key repeat), Home rewinds, Ctrl+S saves, Ctrl+O loads, F1 opens
// the help; Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo. Each key presses its command-bar slot as a finger does: a touch begins on the
// slot when the key goes down and ends when it comes up (a step key taps its slot at each
// press and repeat), so whatever would take that finger
// (a window open over the bar, a disabled slot) takes the key the same way. The on-screen
// keyboard, while open, gets every key first.
#pragma once

#include <optional>
#include <string>

#include "engine/stage.h"

namespace app {
struct Context;
}

namespace desktop {

class Shortcuts {
public:
    // The touches of the keys get an id of their own, apart from the mouse's and fingers'.
    static constexpr int kTouchId = 2000;

    explicit Shortcuts(app::Context& ctx);
    ~Shortcuts();
    Shortcuts(const Shortcuts&) = delete;
    Shortcuts& operator=(const Shortcuts&) = delete;

    // The slot a key down presses now; none for a key that is no shortcut.
    static std::optional<int> slotFor(const engine::KeyEvent& key, bool playing);

private:
    [[nodiscard]] bool onKey(const engine::KeyEvent& key);
    [[nodiscard]] bool onHistoryKey(const engine::KeyEvent& key);
    app::Context& ctx_;
    engine::KeyListenerId listener_;
    std::string heldKey_;  // the key whose touch is down; empty when none
    double heldX_ = 0, heldY_ = 0;
};

}  // namespace desktop
