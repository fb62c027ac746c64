// The base of every widget: a name, a kind, the window it lives in, and one display group
// that holds everything it draws.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display.h"
#include "gui/touch_sink.h"

namespace gui {

class Kit;
class Window;

enum class WidgetKind {
    Window,
    Confirm,
    Button,
    Label,
    List,
    CheckBox,
    Slider,
    Progress,
    IconBar,
    Input,
    TextBox,
    Image
};

// "window", "confirm", "button" ... as the widgets dump names the kinds.
const char* kindName(WidgetKind kind);

// A rectangle by its top-left corner.
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    [[nodiscard]] bool contains(double x, double y) const { return x >= left && x <= right() && y >= top && y <= bottom(); }
};

struct Point {
    double x = 0, y = 0;
};

// Where a widget goes. In a window, positions are in its content area (below the title bar,
// inside the padding): a widget without `top` is stacked below the window's last widget, one
// without `left` starts at the content's left edge. Outside any window the widget goes into
// `group` (the stage's overlay when null). Missing sizes take the kind's natural size.
struct Place {
    std::string window{};
    engine::Group* group = nullptr;
    std::optional<double> left{}, top{}, width{}, height{};
};

class Widget : public std::enable_shared_from_this<Widget> {
public:
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const std::string& name() const { return name_; }
    WidgetKind kind() const { return kind_; }
    Window* window() const { return window_; }  // null outside any window
    // Its box in the parent's coordinates (a window's content area, or its group).
    const Box& box() const { return box_; }
    engine::Group& group() { return *root_; }
    const engine::Group& group() const { return *root_; }

    void setVisible(bool visible);
    [[nodiscard]] bool visible() const { return root_->visible; }
    // Alive, visible with every ancestor, and on the stage.
    [[nodiscard]] bool isShowing() const;
    void setAlpha(double alpha) { root_->alpha = alpha; }
    double alpha() const { return root_->alpha; }

    // A point of the widget's own box (0, 0 is its top-left corner) in content coordinates.
    Point toContent(double x, double y) const;

    // Its entry of the widgets dump.
    nlohmann::json describe() const;

protected:
    Widget(Kit& kit, WidgetKind kind);

    // Sizes used where the Place gives none: the width from the width available (the
    // window's content width or the screen's), the height from the width it got.
    virtual double naturalWidth(double available) const { return available; }
    virtual double naturalHeight(double width) const = 0;
    // Draws the widget into root_, inside box_ (root_ already sits at the box's corner).
    virtual void build() = 0;
    virtual void describeInto(nlohmann::json&) const {}

    // Sets a touch listener that runs only while the widget exists and keeps it alive while
    // it runs, so a handler may destroy the widget (the rest of that touch then goes nowhere).
    void listen(engine::DisplayObject& object, engine::TouchListener listener);
    // False once the kit has destroyed the widget (its handlers may have done so).
    [[nodiscard]] bool alive() const { return alive_; }

    Kit& kit_;
    std::shared_ptr<engine::Group> root_;
    Box box_;

private:
    friend class Kit;
    std::string name_;
    WidgetKind kind_;
    Window* window_ = nullptr;
    bool alive_ = true;
    std::vector<HeldTouch> held_;  // touches that began on it and have not ended
};

}  // namespace gui
