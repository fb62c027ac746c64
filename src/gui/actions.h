// The scripted driver's widget commands. Each one works by real touches at the widget's
// place on the screen (or by the keys a keyboard would send), so a script and a finger
// cannot differ. Each returns false, touching nothing, when what it names is not showing:
// no such widget, the wrong kind, hidden, covered where it would be touched (by a modal
// window, say), or the part it presses is not there (an entry out of range, a list not in
// edit mode, a closed keyboard).
#pragma once

#include <optional>
#include <string>

#include "engine/display.h"
#include "gui/widget.h"

namespace gui {

class Kit;

class Actions {
public:
    // The touches get an id of their own, so a finger that the script holds down is kept.
    static constexpr int kTouchId = 1000;

    explicit Actions(Kit& kit) : kit_(kit) {}

    [[nodiscard]] bool click(const std::string& name);               // button, check box, image; a list's "Quit Editing" bar
    [[nodiscard]] bool pressButton(const std::string& name, int k);  // confirm dialog button k
    [[nodiscard]] bool close(const std::string& name);               // a window's close box
    [[nodiscard]] bool select(const std::string& name, int k);       // list entry k
    [[nodiscard]] bool swipe(const std::string& name);               // swipe right on a list
    [[nodiscard]] bool quitEdit(const std::string& name);
    [[nodiscard]] bool deleteEntry(const std::string& name, int k);
    [[nodiscard]] bool slide(const std::string& name, double value);
    [[nodiscard]] bool focus(const std::string& name);             // tap a text input
    [[nodiscard]] bool pressForKeyboard(const std::string& name);  // press a window's body or a text box
    [[nodiscard]] bool keys(const std::string& text);
    [[nodiscard]] bool key(const std::string& special);  // DEL, CLEAR, ENTER, OK
    [[nodiscard]] bool outside();

private:
    template <class W>
    W* showing(const std::string& name) const;
    // Whether a touch at p lands on the widget (no other object above it takes it first).
    [[nodiscard]] bool reaches(const Widget& widget, Point p) const;
    void touch(engine::Phase phase, Point p);
    [[nodiscard]] bool tapOn(const Widget* widget, std::optional<Point> p);
    [[nodiscard]] bool tapKey(const std::string& id);
    Kit& kit_;
};

}  // namespace gui
