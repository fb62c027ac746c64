// A modal window: a centred panel with a title and a close box over a dimmed screen that
// takes every touch. Widgets placed in it stack in its content area.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/widget.h"
#include "gui/window_frame.h"

namespace gui {

// A width or height: fitted to the content, in content units, or a share of the screen.
struct Extent {
    enum class Mode { Fit, Units, Share };
    Mode mode = Mode::Fit;
    double value = 0;
    static Extent fit() { return {}; }
    static Extent units(double v) { return {Mode::Units, v}; }
    static Extent share(double s) { return {Mode::Share, s}; }
    double resolve(double screen, double fitted) const;
};

struct WindowSpec {
    std::string name{};
    std::string title{};
    Extent width = Extent::share(0.6);  // Fit means the default share
    Extent height = Extent::fit();
    double fadeMs = 0;
    std::function<void()> onClose{};  // its close box; unset: the close box destroys the window
    std::function<void()> onPress{};  // a touch going down on the window's body
};

class Window : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Window;
    Window(Kit& kit, WindowSpec desc);

    const std::string& title() const { return spec_.title; }
    // The panel's size, and the size of the area inside its title bar and padding.
    double width() const;
    double height() const;
    double contentWidth() const;
    double contentHeight() const;
    // The panel on the screen, in content coordinates.
    Box frame() const;
    engine::Group& content() { return frame_->content(); }

    // Where the next widget without a `top` goes.
    double nextTop() const;
    // Called by the kit for each widget placed in the window.
    void childPlaced(const Box& box);

    // For the driver: the centre of the close box, and a point of the window's body that no
    // widget covers (both in content coordinates).
    Point closePoint() const;
    std::optional<Point> bodyPoint() const;

protected:
    double naturalHeight(double) const override { return 0; }
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    void fit();
    WindowSpec spec_;
    std::unique_ptr<WindowFrame> frame_;
    std::optional<double> contentBottom_;
};

}  // namespace gui
