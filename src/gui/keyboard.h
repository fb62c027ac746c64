// The on-screen keyboard over the lower half of the screen: letters (with a one-shot
// shift), digits, space, "-", DEL (repeats while held), CLEAR, ENTER and OK.
//
// It edits the text field or text box it is opened on: characters the field accepts go in
// at the caret, DEL removes the one before it, CLEAR empties the field, OK closes the
// keyboard; ENTER puts in the line break "|" in a text box and closes it on a field.
// A touch outside it closes it (and goes no further). While it is open, a physical keyboard
// types into it: the event's text as characters, "deleteBack" as DEL, "enter" as ENTER (OK
// for a one-line field), and "escape" or "back" closes it; "left", "right", "home" and
// "end" move the caret, "delete" removes the character after it, Ctrl+V pastes what the
// field takes of the clipboard's text at the caret and Ctrl+C copies the field's text. It
// takes every key event meanwhile; other keys with Ctrl type nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "gui/face.h"
#include "gui/widget.h"

namespace gui {

class Kit;
class EditableText;

class Keyboard {
public:
    static constexpr double kRepeatDelayMs = 500;  // DEL held: first repeat
    static constexpr double kRepeatMs = 100;       // then one DEL per period

    explicit Keyboard(Kit& kit);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void openOn(EditableText& field);
    void close();
    [[nodiscard]] bool isOpen() const { return open_; }
    EditableText* target() const { return target_; }
    [[nodiscard]] bool shifted() const { return shifted_; }
    // The part of the screen it covers.
    Box area() const;

    // For the driver: the keys to tap for one character, in order ("A" unshifted is SHIFT
    // then "a"); empty when no key types it.
    std::vector<std::string> keysFor(const std::string& character) const;
    // The centre of a key in content coordinates.
    std::optional<Point> keyPoint(const std::string& id) const;

    // The kit tells it of each destroyed widget: a gone target closes it without running
    // the field's handlers.
    void widgetGone(const Widget& widget);

private:
    struct Key {
        std::string id;
        std::unique_ptr<Face> face;
    };
    void build();
    void addKey(const std::string& id, Box box);
    void show();
    void hide();
    void press(const std::string& id);
    void typeKey(const std::string& id);  // a character key, with the shift
    void type(const std::string& character);
    void editField(const std::string& id);
    void relabel();
    void startRepeat();
    void stopRepeat();
    [[nodiscard]] bool onKeyEvent(const engine::KeyEvent& e);
    [[nodiscard]] bool editFieldByKey(const engine::KeyEvent& e);

    Kit& kit_;
    std::shared_ptr<engine::Group> root_;
    engine::Group* panel_ = nullptr;
    std::vector<Key> keys_;
    bool open_ = false;
    bool shifted_ = false;
    EditableText* target_ = nullptr;
    std::string textAtOpen_;
    std::optional<engine::KeyListenerId> keyListener_;
    engine::TimerId repeatDelay_ = 0, repeat_ = 0;
};

}  // namespace gui
