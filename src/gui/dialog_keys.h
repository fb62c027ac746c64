// The keys that answer the window or dialog on top, as a finger on it would: Back presses a
// window's close box or a dialog's cancel button (its last), Enter a dialog's default button
// (its first).
#pragma once

namespace gui {

class Kit;

enum class DialogKey { Back, Enter };

// False when no window or dialog on top takes the key.
[[nodiscard]] bool answerTopmost(Kit& kit, DialogKey key);

}  // namespace gui
