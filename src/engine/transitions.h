// Linear changes of an object's alpha or position over time (fades, slides).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display.h"

namespace engine {

struct TweenTarget {
    std::optional<double> alpha, x, y;
    static TweenTarget fade(double a) {
        TweenTarget t;
        t.alpha = a;
        return t;
    }
};

class Transitions {
public:
    // Starts changing `object` towards `to` over `ms`; onComplete runs once it arrives.
    void to(const ObjectPtr& object, double now, double ms, TweenTarget to,
            std::function<void()> onComplete = {});
    void cancelFor(const DisplayObject* object);
    void advance(double now);
    [[nodiscard]] bool empty() const { return tweens_.empty(); }

private:
    struct Tween {
        std::weak_ptr<DisplayObject> object;
        double start, duration;
        TweenTarget from, to;
        std::function<void()> onComplete;
    };
    std::vector<Tween> tweens_;
};

}  // namespace engine
