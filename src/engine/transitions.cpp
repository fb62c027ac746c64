/*
 * Holds running tweens and moves them all to the given time on each advance. Objects are held
 * weakly, so a tween does not keep its object alive and is dropped once the object is gone.
 */
#include "engine/transitions.h"

#include <algorithm>

namespace engine {

void Transitions::to(const ObjectPtr& object, double now, double ms, TweenTarget to,
                     std::function<void()> onComplete) {
    // Starts from the object's present values, so a replaced fade continues without a jump.
    TweenTarget from{object->alpha, object->x, object->y};
    tweens_.push_back({object, now, ms, from, to, std::move(onComplete)});
}

void Transitions::cancelFor(const DisplayObject* object) {
    std::erase_if(tweens_, [object](const Tween& t) { return t.object.lock().get() == object; });
}

static double lerp(double a, double b, double f) { return a + (b - a) * f; }

void Transitions::advance(double now) {
    std::vector<std::function<void()>> finished;
    for (auto& t : tweens_) {
        auto obj = t.object.lock();
        if (!obj) {
            t.duration = -1;
            continue;
        }
        // Started at 1000 for 500 ms, f is 0.5 at 1250; a zero duration arrives at the first
        // advance.
        double f = t.duration > 0 ? std::clamp((now - t.start) / t.duration, 0.0, 1.0) : 1.0;
        if (t.to.alpha) obj->alpha = lerp(*t.from.alpha, *t.to.alpha, f);
        if (t.to.x) obj->x = lerp(*t.from.x, *t.to.x, f);
        if (t.to.y) obj->y = lerp(*t.from.y, *t.to.y, f);
        if (f >= 1) {
            if (t.onComplete) finished.push_back(std::move(t.onComplete));
            t.duration = -1;
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.duration < 0; });
    // Run after the loop and the erase because a callback may start or cancel tweens, which
    // changes the vector.
    for (auto& fn : finished) fn();
}

}  // namespace engine
