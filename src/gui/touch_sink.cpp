#include "gui/touch_sink.h"

#include <cmath>
#include <memory>

namespace gui {

namespace {

constexpr double kTapSlop = 10;  // the engine's: a tap follows an ended phase this close to its start

bool tapFollows(const HeldTouch& t, double x, double y) {
    return std::abs(x - t.xStart) <= kTapSlop && std::abs(y - t.yStart) <= kTapSlop;
}

}  // namespace

void swallowRestOfTouch(engine::Stage& stage, const HeldTouch& touch) {
    // A touch that ended on another object has nothing left to swallow.
    if (!stage.isTouching(touch.id)) return;
    if (touch.ending && (stage.tapTaken(touch.id) || !tapFollows(touch, touch.x, touch.y))) return;
    auto sink = std::make_shared<engine::Rect>(1e6, 1e6);  // over the whole screen
    sink->fill = {0, 0, 0, 0};
    sink->name = "touch sink";
    stage.root().insert(sink);  // above dialogs that open while the touch ends
    engine::Rect* raw = sink.get();
    raw->setTapListener([raw](const engine::TapEvent&) {
        raw->removeSelf();
        return true;
    });
    if (touch.ending) return;
    raw->setTouchListener([raw, &stage, touch](const engine::TouchEvent& e) {
        if (e.id != touch.id) return false;
        if (e.phase == engine::Phase::Ended || e.phase == engine::Phase::Cancelled) {
            stage.releaseFocus(e.id);
            if (e.phase == engine::Phase::Cancelled || !tapFollows(touch, e.x, e.y)) raw->removeSelf();
        }
        return true;
    });
    stage.setFocus(raw, touch.id);
}

}  // namespace gui
