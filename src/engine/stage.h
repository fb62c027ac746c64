// The stage: the layer of scenes below the overlay layer of modal windows, and the dispatch
// of touches, taps and keys to the objects on it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"

namespace engine {

struct KeyEvent {
    std::string name;   // "back", "a", "deleteBack", "enter", "escape" ...
    std::string phase;  // "down" or "up"
    std::string text;   // the character typed, UTF-8, when the key types one
    bool ctrl = false;  // Ctrl (Cmd on a Mac) held: a shortcut, not typing
    bool shift = false;
};

// Returns true when it handled the key (the platform's own action then does not run).
using KeyListener = std::function<bool(const KeyEvent&)>;
using KeyListenerId = int;

class Stage {
public:
    Stage();

    Group& root() { return *root_; }
    Group& scenes() { return *scenes_; }    // one group per scene
    Group& overlay() { return *overlay_; }  // modal windows and dialogs, above every scene

    // One touch phase, hit-tested unless the touch has focus. A tap follows an ended phase
    // that lies within 10 units of where the touch began on both axes.
    void touch(Phase phase, double x, double y, int id = 0);
    void setFocus(DisplayObject* object, int id = 0);
    void releaseFocus(int id = 0);
    DisplayObject* focus(int id = 0) const;
    // No tap follows the end of touch `id`: a control that acted on the touch has taken it,
    // and whatever lies under the control (perhaps shown once the control is gone) gets none.
    void takeTap(int id = 0);
    [[nodiscard]] bool tapTaken(int id = 0) const;
    // Whether touch `id` has begun and not yet ended.
    [[nodiscard]] bool isTouching(int id) const { return touches_.count(id) > 0; }
    // Whether any touch has begun and not yet ended.
    [[nodiscard]] bool anyTouching() const { return !touches_.empty(); }

    // Key listeners are asked newest first until one handles the key.
    KeyListenerId addKeyListener(KeyListener listener);
    void removeKeyListener(KeyListenerId id);
    [[nodiscard]] bool key(const KeyEvent& event);
    // Called before each touch phase and key is handled (one listener; none by default).
    void setInputListener(std::function<void()> listener) { inputListener_ = std::move(listener); }
    // Called before the objects are hit-tested and at the end of each display frame, before
    // drawing: where a view brings the objects it shows in line with what they show.
    void setSceneSync(std::function<void()> sync) { sceneSync_ = std::move(sync); }
    void syncScene() {
        if (sceneSync_) sceneSync_();
    }

    // The objects under a content point that listen for touches (or taps), topmost first.
    std::vector<ObjectPtr> touchTargetsAt(double x, double y) const;
    std::vector<ObjectPtr> tapTargetsAt(double x, double y) const;

private:
    struct Touch {
        double xStart = 0, yStart = 0;
        std::weak_ptr<DisplayObject> focus;
        bool tapTaken = false;
    };
    void deliver(const std::vector<ObjectPtr>& targets, TouchEvent event);
    std::shared_ptr<Group> root_;
    Group* scenes_;
    Group* overlay_;
    std::map<int, Touch> touches_;
    std::vector<std::pair<KeyListenerId, KeyListener>> keyListeners_;
    KeyListenerId nextKey_ = 1;
    std::function<void()> inputListener_;
    std::function<void()> sceneSync_;
};

}  // namespace engine
