/*
 * Gives widgets their shared behaviour: visibility, coordinates, the dump entry and guarded touch
 * handling. What a widget draws hangs under root_, so detaching that one group removes it from the
 * display. Touch listeners set through listen() keep held_ up to date around each call and stay
 * silent once the widget is dead.
 */
#include "gui/widget.h"

#include <algorithm>

#include "gui/kit.h"
#include "gui/window.h"

namespace gui {

const char* kindName(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Window: return "window";
        case WidgetKind::Confirm: return "confirm";
        case WidgetKind::Button: return "button";
        case WidgetKind::Label: return "label";
        case WidgetKind::List: return "list";
        case WidgetKind::CheckBox: return "checkbox";
        case WidgetKind::Slider: return "slider";
        case WidgetKind::Progress: return "progress";
        case WidgetKind::IconBar: return "iconbar";
        case WidgetKind::Input: return "input";
        case WidgetKind::TextBox: return "textbox";
        case WidgetKind::Image: return "image";
    }
    // Reached only by a value outside the enum. Having no default case lets the compiler warn when
    // a new kind is not named above.
    return "";
}

Widget::Widget(Kit& kit, WidgetKind kind) : kit_(kit), root_(std::make_shared<engine::Group>()), kind_(kind) {}

// root_ is shared, so dropping this pointer alone could leave the group in its parent.
Widget::~Widget() { root_->removeSelf(); }

void Widget::setVisible(bool visible) { root_->visible = visible; }

bool Widget::isShowing() const {
    if (!alive_ || !root_->isShown()) return false;
    // Climbs to the topmost ancestor; a group in a detached tree ends at some other object and
    // does not count as showing.
    const engine::DisplayObject* o = root_.get();
    while (o->parent()) o = o->parent();
    return o == &kit_.stage().root();
}

Point Widget::toContent(double x, double y) const {
    // parentToContent changes its arguments in place and expects the parent's coordinates, so the
    // widget's own offset is added first.
    double px = root_->x + x, py = root_->y + y;
    root_->parentToContent(px, py);
    return {px, py};
}

nlohmann::json Widget::describe() const {
    nlohmann::json out = {{"name", name_}, {"kind", kindName(kind_)}};
    out["parent"] = window_ ? nlohmann::json(window_->name()) : nlohmann::json(nullptr);
    describeInto(out);
    return out;
}

void Widget::listen(engine::DisplayObject& object, engine::TouchListener listener) {
    // A strong pointer here would form a cycle through root_ and its listeners. Call this only
    // once a shared_ptr owns the widget: in a constructor weak_from_this() is empty and the
    // listener would never run.
    std::weak_ptr<Widget> self = weak_from_this();
    object.setTouchListener([self, listener = std::move(listener)](const engine::TouchEvent& e) {
        auto keep = self.lock();
        if (!keep || !keep->alive_) return false;
        auto& held = keep->held_;
        auto it = std::find_if(held.begin(), held.end(), [&](const HeldTouch& t) { return t.id == e.id; });
        // The record is updated before the listener runs, so code that reads held_ during the
        // handler sees this event's position and phase.
        if (e.phase == engine::Phase::Began && it == held.end()) it = held.insert(held.end(), {e.id, e.x, e.y});
        if (it != held.end()) {
            it->x = e.x;
            it->y = e.y;
            it->ending = e.phase == engine::Phase::Ended || e.phase == engine::Phase::Cancelled;
        }
        bool consumed = listener(e);
        // A touch whose start was not consumed is dropped at once, while a consumed one stays
        // through its moves until it ends or is cancelled.
        bool over = e.phase != engine::Phase::Moved && (e.phase != engine::Phase::Began || !consumed);
        // Searches by id again because the listener may have changed held_, which would make the
        // earlier iterator invalid.
        if (over) std::erase_if(held, [&](const HeldTouch& t) { return t.id == e.id; });
        return consumed;
    });
}

}  // namespace gui
