/*
 * Creates widgets, gives them unique names and boxes, puts them on the display and takes them down
 * again. A factory call builds the widget as a shared_ptr and hands it to attach(), which names
 * it, frees that name, works out the box, inserts the root and lets the widget build itself.
 * widgets_ keeps the kit's owning references in creation order; lookups, dumps and the modal test
 * walk it. destroy() reverses this, taking a window's children first. The raw pointers handed out
 * must not be used once the widget is destroyed.
 */
#include "gui/kit.h"

#include <algorithm>

namespace gui {

Kit::Kit(engine::Runtime& runtime, Theme theme, Screen screen)
    : rt_(runtime), theme_(std::move(theme)), screen_(screen), keyboard_(std::make_unique<Keyboard>(*this)) {}

// The keyboard goes first, while the widgets it may refer to still exist. Widgets are marked dead
// before the list lets go, for those still shared elsewhere.
Kit::~Kit() {
    keyboard_.reset();
    for (auto& w : widgets_) w->alive_ = false;
    widgets_.clear();
}

template <class W, class Desc>
W* Kit::make(Desc desc) {
    // Copied out before desc is moved into the widget.
    Place at = desc.at;
    std::string name = desc.name;
    auto widget = std::make_shared<W>(*this, std::move(desc));
    W* raw = widget.get();
    return attach(std::move(widget), name, at) ? raw : nullptr;
}

Window* Kit::window(WindowSpec desc) {
    std::string name = desc.name;
    auto widget = std::make_shared<Window>(*this, std::move(desc));
    Window* raw = widget.get();
    // On the screen itself, which is always there to take it.
    static_cast<void>(attach(std::move(widget), name, {.left = 0, .top = 0, .width = screen_.width, .height = screen_.height}));
    return raw;
}

ConfirmDialog* Kit::confirm(ConfirmSpec desc) {
    std::string name = desc.name;
    auto widget = std::make_shared<ConfirmDialog>(*this, std::move(desc));
    ConfirmDialog* raw = widget.get();
    static_cast<void>(attach(std::move(widget), name, {.left = 0, .top = 0, .width = screen_.width, .height = screen_.height}));
    return raw;
}

Button* Kit::button(ButtonSpec desc) { return make<Button>(std::move(desc)); }
Label* Kit::label(LabelSpec desc) { return make<Label>(std::move(desc)); }
CheckBox* Kit::checkBox(CheckBoxSpec desc) { return make<CheckBox>(std::move(desc)); }
Slider* Kit::slider(SliderSpec desc) { return make<Slider>(std::move(desc)); }
ProgressBar* Kit::progressBar(ProgressSpec desc) { return make<ProgressBar>(std::move(desc)); }
ImageWidget* Kit::image(ImageSpec desc) { return make<ImageWidget>(std::move(desc)); }
TextBox* Kit::textBox(TextBoxSpec desc) { return make<TextBox>(std::move(desc)); }
List* Kit::list(ListSpec desc) { return make<List>(std::move(desc)); }
IconBar* Kit::iconBar(IconBarSpec desc) { return make<IconBar>(std::move(desc)); }
TextInput* Kit::textInput(TextInputSpec desc) { return make<TextInput>(std::move(desc)); }

// Null means either that no window was asked for or that it does not exist; attach() tells the two
// apart by at.window.
Window* Kit::windowFor(const Place& at) const { return at.window.empty() ? nullptr : find<Window>(at.window); }

std::string Kit::numberedName(const Window* window, WidgetKind kind) {
    std::string key = (window ? window->name() + "." : std::string()) + kindName(kind);
    // A new key starts at 0, so the first number is 1. Destroying a widget does not give its
    // number back; destroying its window restarts the count.
    return key + std::to_string(++counters_[key]);
}

bool Kit::attach(std::shared_ptr<Widget> widget, const std::string& name, const Place& at) {
    if (!at.window.empty() && !windowFor(at)) return false;
    // Counted before the given name is looked at: after one named button, a nameless second one in
    // the same window gets number 2.
    std::string numbered = numberedName(windowFor(at), widget->kind());  // every widget counts
    widget->name_ = name.empty() ? numbered : name;
    destroy(widget->name_);
    Window* window = windowFor(at);  // looked up again: the name freed may have been its own
    if (!at.window.empty() && !window) return false;
    widget->window_ = window;

    double available = window ? window->contentWidth() : screen_.width;
    Box box;
    box.left = at.left.value_or(0);
    box.top = at.top ? *at.top : window ? window->nextTop() : 0;
    // Width is settled first because the natural height is worked out from it.
    box.width = at.width ? *at.width : widget->naturalWidth(available);
    box.height = at.height ? *at.height : widget->naturalHeight(box.width);
    widget->box_ = box;

    engine::Group& parent = window ? window->content() : at.group ? *at.group : stage().overlay();
    parent.insert(widget->root_);
    widget->root_->name = widget->name_;
    widget->root_->x = box.left;
    widget->root_->y = box.top;
    // Listed before build(), so the widget can already be found by name while it builds.
    widgets_.push_back(widget);
    widget->build();
    if (window) window->childPlaced(box);
    return true;
}

Widget* Kit::find(const std::string& name) const {
    for (const auto& w : widgets_)
        if (w->name_ == name) return w.get();
    return nullptr;
}

bool Kit::isShowing(const std::string& name) const {
    Widget* w = find(name);
    return w && w->isShowing();
}

bool Kit::modalShowing() const {
    for (const auto& w : widgets_)
        if ((w->kind() == WidgetKind::Window || w->kind() == WidgetKind::Confirm) && w->isShowing()) return true;
    return false;
}

void Kit::destroy(const std::string& name) {
    if (Widget* w = find(name)) destroy(*w);
}

void Kit::destroy(Widget& widget) {
    auto it = std::find_if(widgets_.begin(), widgets_.end(), [&](const auto& w) { return w.get() == &widget; });
    if (it == widgets_.end()) return;
    // Keeps the widget alive to the end: erasing it from widgets_ may drop the last other
    // reference, and root_ is still needed.
    std::shared_ptr<Widget> keep = *it;
    if (widget.kind() == WidgetKind::Window) {
        // widgets() returns a copy, so the nested destroy() calls can erase from widgets_ during
        // the loop.
        for (Widget* child : widgets())
            if (child->window_ == &widget) destroy(*child);
        // The dot keeps destroying "WIN_A" from clearing the counters of "WIN_AB".
        std::erase_if(counters_, [&](const auto& c) { return c.first.starts_with(widget.name_ + "."); });
    }
    keyboard_->widgetGone(widget);
    for (const HeldTouch& touch : widget.held_) swallowRestOfTouch(stage(), touch);
    widget.held_.clear();
    widget.alive_ = false;
    std::erase(widgets_, keep);
    widget.root_->removeSelf();
}

std::vector<Widget*> Kit::widgets() const {
    std::vector<Widget*> out;
    for (const auto& w : widgets_) out.push_back(w.get());
    return out;
}

nlohmann::json Kit::describeWidgets() const {
    auto out = nlohmann::json::array();
    for (const auto& w : widgets_) out.push_back(w->describe());
    return out;
}

nlohmann::json Kit::describeKeyboard() const {
    const EditableText* target = keyboard_->target();
    return {{"open", keyboard_->isOpen()},
            {"target", target ? nlohmann::json(target->name()) : nlohmann::json(nullptr)}};
}

// The screen scale is applied here, so callers pass unscaled sizes: 20 at scale 1.5 gives 30.
TextStyle Kit::text(Font font, double size) const {
    const std::string& file = font == Font::Bold    ? theme_.fonts.bold
                              : font == Font::Icons ? theme_.fonts.icons
                                                    : theme_.fonts.regular;
    return {&rt_.metrics(), file, size * screen_.scale};
}

double Kit::measure(const TextStyle& style, const std::string& text) const {
    return style.metrics->measure(style.font, style.size, text).width;
}

// Turns the object transparent at once, then tweens it to opaque. The object must already be owned
// by a shared_ptr, or shared_from_this() fails.
void Kit::fadeIn(engine::DisplayObject& object, double ms) {
    object.alpha = 0;
    engine::TweenTarget opaque;
    opaque.alpha = 1.0;
    rt_.transitions().to(object.shared_from_this(), rt_.now(), ms, opaque);
}

}  // namespace gui
