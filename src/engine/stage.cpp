/*
 * Finds the objects under a point and calls their listeners. A touch phase goes to the object that
 * has that touch's focus, or else along the hit list until a listener returns true. An ended touch
 * may then become a tap, which is hit-tested afresh. The start point, the focus and tapTaken live
 * in touches_ from the began phase until the touch ends, while keys take a path of their own
 * through a list of listeners.
 */
#include "engine/stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kTapSlop = 10;

enum class Chain { Touch, Tap };

bool listens(const DisplayObject& o, Chain chain) {
    return chain == Chain::Touch ? o.hasTouchListener() : o.hasTapListener();
}

// Collects, topmost first, the listening objects under the point. Returns whether anything
// drawn under `o` contains the point (a group is hit where one of its children is).
bool collect(const ObjectPtr& o, double x, double y, Chain chain, std::vector<ObjectPtr>& out) {
    if (!o->visible) return false;
    bool hit = false;
    if (o->kind() == Kind::Group) {
        const auto& kids = static_cast<const Group&>(*o).children();
        // The recursive call stands before "|| hit" so that it runs for each child; the other way
        // round, the first hit would keep the siblings below it out of the list.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) hit = collect(*it, x, y, chain, out) || hit;
    } else {
        hit = o->contains(x, y);
    }
    // Added after its children, so a child's listener is asked before that of the group around it.
    if (hit && listens(*o, chain)) out.push_back(o);
    return hit;
}

}  // namespace

Stage::Stage() : root_(std::make_shared<Group>()) {
    scenes_ = root_->add<Group>();
    overlay_ = root_->add<Group>();
    scenes_->name = "scenes";
    overlay_->name = "overlay";
}

std::vector<ObjectPtr> Stage::touchTargetsAt(double x, double y) const {
    std::vector<ObjectPtr> out;
    collect(root_, x, y, Chain::Touch, out);
    return out;
}

std::vector<ObjectPtr> Stage::tapTargetsAt(double x, double y) const {
    std::vector<ObjectPtr> out;
    collect(root_, x, y, Chain::Tap, out);
    return out;
}

// Takes the event by value, as each object needs its own target. The shared pointers in the list
// keep an object alive even when a listener takes it off the stage.
void Stage::deliver(const std::vector<ObjectPtr>& targets, TouchEvent event) {
    for (const auto& t : targets) {
        if (!t->hasTouchListener()) continue;  // removed by an earlier listener
        event.target = t.get();
        TouchListener l = t->touchListener();  // the listener may replace itself
        if (l(event)) return;
    }
}

void Stage::touch(Phase phase, double x, double y, int id) {
    if (inputListener_) inputListener_();
    // Starts afresh: focus, start point and tapTaken left from an earlier touch with the same id
    // are dropped.
    if (phase == Phase::Began) touches_[id] = Touch{x, y, {}};
    Touch& state = touches_[id];
    TouchEvent event{phase, x, y, state.xStart, state.yStart, id, nullptr};

    // The lock keeps the object alive while its listener runs. Once the object is gone, the focus
    // is empty and the touch is hit-tested again.
    if (auto focused = state.focus.lock()) {
        if (focused->hasTouchListener()) {
            event.target = focused.get();
            TouchListener l = focused->touchListener();
            l(event);
        }
    } else {
        syncScene();
        deliver(touchTargetsAt(x, y), event);
    }

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // Worked out before the erase below, which destroys state. A touch from (100, 50) to (110,
        // 45) moved 10 and 5, so it is a tap; one ending at x = 111 is not.
        bool tap = phase == Phase::Ended && !state.tapTaken && std::abs(x - state.xStart) <= kTapSlop &&
                   std::abs(y - state.yStart) <= kTapSlop;
        touches_.erase(id);
        if (!tap) return;
        // The touch listeners may have changed what is shown, so the scene is synced and
        // hit-tested again for the tap.
        syncScene();
        for (const auto& t : tapTargetsAt(x, y)) {
            if (!t->hasTapListener()) continue;
            TapListener l = t->tapListener();
            if (l(TapEvent{x, y, t.get()})) break;
        }
    }
}

// Does nothing unless the touch has begun. The focus is a weak pointer, so it does not keep the
// object alive.
void Stage::setFocus(DisplayObject* object, int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    if (object)
        it->second.focus = object->weak_from_this();
    else
        it->second.focus.reset();
}

void Stage::releaseFocus(int id) { setFocus(nullptr, id); }

bool Stage::tapTaken(int id) const {
    auto it = touches_.find(id);
    return it != touches_.end() && it->second.tapTaken;
}

void Stage::takeTap(int id) {
    if (auto it = touches_.find(id); it != touches_.end()) it->second.tapTaken = true;
}

DisplayObject* Stage::focus(int id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : it->second.focus.lock().get();
}

KeyListenerId Stage::addKeyListener(KeyListener listener) {
    keyListeners_.emplace_back(nextKey_, std::move(listener));
    return nextKey_++;
}

void Stage::removeKeyListener(KeyListenerId id) {
    std::erase_if(keyListeners_, [id](const auto& p) { return p.first == id; });
}

bool Stage::key(const KeyEvent& event) {
    if (inputListener_) inputListener_();
    auto listeners = keyListeners_;  // listeners may add or remove listeners
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (it->second(event)) return true;
    return false;
}

}  // namespace engine
