/*
 * Turns commands that name a widget into touches on the kit's stage. The tapping commands look up
 * a widget that is showing, take a point on it and pass both to tapOn, which asks reaches()
 * whether a touch there would land on the widget. swipe and slide check their starting point the
 * same way and send the moves themselves. Typing goes through tapKey, which asks the open keyboard
 * for a key's place.
 */
#include "gui/actions.h"

#include "gui/kit.h"
#include "gui/utf8.h"

namespace gui {

namespace {

Point centreOf(const Widget& w) { return w.toContent(w.box().width / 2, w.box().height / 2); }

}  // namespace

template <class W>
W* Actions::showing(const std::string& name) const {
    W* w = kit_.find<W>(name);
    return w && w->isShowing() ? w : nullptr;
}

bool Actions::reaches(const Widget& widget, Point p) const {
    auto targets = kit_.stage().touchTargetsAt(p.x, p.y);
    if (targets.empty()) return false;
    // The touch may land on a part inside the widget, so the search climbs the parents until it
    // meets the widget's group.
    for (const engine::DisplayObject* o = targets.front().get(); o; o = o->parent())
        if (o == &widget.group()) return true;
    return false;
}

void Actions::touch(engine::Phase phase, Point p) { kit_.stage().touch(phase, p.x, p.y, kTouchId); }

// A missing widget or point is refused here, so callers can pass on a lookup or an optional
// unchecked. The tests come before the first touch, so a refusal sends none.
bool Actions::tapOn(const Widget* widget, std::optional<Point> p) {
    if (!widget || !p || !reaches(*widget, *p)) return false;
    touch(engine::Phase::Began, *p);
    touch(engine::Phase::Ended, *p);
    return true;
}

bool Actions::click(const std::string& name) {
    Widget* w = kit_.find(name);
    if (!w || !w->isShowing()) return false;
    switch (w->kind()) {
        case WidgetKind::Button:
        case WidgetKind::Image: return tapOn(w, centreOf(*w));
        case WidgetKind::CheckBox: return tapOn(w, static_cast<CheckBox*>(w)->boxPoint());
        // A click on a list means the bar that ends editing; its entries are tapped through
        // select().
        case WidgetKind::List: return quitEdit(name);
        default: return false;
    }
}

bool Actions::pressButton(const std::string& name, int k) {
    auto* dialog = showing<ConfirmDialog>(name);
    return dialog && tapOn(dialog, dialog->buttonPoint(k));
}

bool Actions::close(const std::string& name) {
    auto* window = showing<Window>(name);
    return window && tapOn(window, window->closePoint());
}

bool Actions::select(const std::string& name, int k) {
    auto* list = showing<List>(name);
    if (!list || k < 1 || k > int(list->entries().size())) return false;
    // Revealed before the point is asked for, because the entry's place depends on how the list is
    // scrolled.
    list->reveal(k);
    return tapOn(list, list->entryPoint(k));
}

bool Actions::swipe(const std::string& name) {
    auto* list = showing<List>(name);
    if (!list) return false;
    Box v = list->viewport();
    // In a viewport 200 wide starting at 0, the swipe goes from 40 to 160 in six moves of 20, at
    // half height.
    Point from{v.left + v.width * 0.2, v.top + v.height / 2}, to{v.left + v.width * 0.8, from.y};
    if (!reaches(*list, from)) return false;
    constexpr int kSteps = 6;
    touch(engine::Phase::Began, from);
    for (int i = 1; i <= kSteps; ++i) touch(engine::Phase::Moved, {from.x + (to.x - from.x) * i / kSteps, from.y});
    touch(engine::Phase::Ended, to);
    return true;
}

bool Actions::quitEdit(const std::string& name) {
    auto* list = showing<List>(name);
    return list && tapOn(list, list->quitPoint());
}

bool Actions::deleteEntry(const std::string& name, int k) {
    auto* list = showing<List>(name);
    if (!list || !list->editing() || k < 1 || k > int(list->entries().size())) return false;
    list->reveal(k);
    return tapOn(list, list->deletePoint(k));
}

bool Actions::slide(const std::string& name, double value) {
    auto* slider = showing<Slider>(name);
    if (!slider) return false;
    // The drag starts where the slider's present value puts it, and that start is the one point
    // that must be reachable.
    Point from = slider->pointFor(slider->value()), to = slider->pointFor(value);
    if (!reaches(*slider, from)) return false;
    touch(engine::Phase::Began, from);
    touch(engine::Phase::Moved, to);
    touch(engine::Phase::Ended, to);
    return true;
}

bool Actions::focus(const std::string& name) {
    auto* input = showing<TextInput>(name);
    return input && tapOn(input, centreOf(*input));
}

bool Actions::pressForKeyboard(const std::string& name) {
    if (auto* window = showing<Window>(name)) return tapOn(window, window->bodyPoint());
    if (auto* box = showing<TextBox>(name)) return tapOn(box, centreOf(*box));
    return false;
}

bool Actions::tapKey(const std::string& id) {
    auto p = kit_.keyboard().isOpen() ? kit_.keyboard().keyPoint(id) : std::nullopt;
    if (!p) return false;
    touch(engine::Phase::Began, *p);
    touch(engine::Phase::Ended, *p);
    return true;
}

// Types one character at a time and checks the keyboard before each, as a key may have closed it.
// On failure the characters already typed stay. Empty text succeeds even with the keyboard closed.
bool Actions::keys(const std::string& text) {
    Keyboard& keyboard = kit_.keyboard();
    for (const auto& character : utf8::split(text)) {
        if (!keyboard.isOpen()) return false;
        auto ids = keyboard.keysFor(character);
        // A character for which the keyboard offers no keys is sent as a key event instead, down
        // and then up.
        if (ids.empty()) {
            static_cast<void>(kit_.stage().key({character, "down", character}));
            static_cast<void>(kit_.stage().key({character, "up", ""}));
        }
        for (const auto& id : ids)
            if (!tapKey(id)) return false;
    }
    return true;
}

// Only these four names pass, so a character's key cannot be pressed through here.
bool Actions::key(const std::string& special) {
    if (special != "DEL" && special != "CLEAR" && special != "ENTER" && special != "OK") return false;
    return tapKey(special);
}

bool Actions::outside() {
    if (!kit_.keyboard().isOpen()) return false;
    // Halfway between the screen's top and the keyboard's: with the keyboard starting at 400, the
    // tap is at 200. Whatever lies there gets the touch.
    Point above{kit_.screen().width / 2, kit_.keyboard().area().top / 2};
    touch(engine::Phase::Began, above);
    touch(engine::Phase::Ended, above);
    return true;
}

}  // namespace gui
