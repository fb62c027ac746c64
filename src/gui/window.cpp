/*
 * Builds a window around a WindowFrame and keeps its height in step with the widgets placed in it.
 * build() creates the frame, and the size and position queries depend on it, so they may be called
 * only afterwards. Each placed child reports its box through childPlaced, which moves the content
 * bottom; that value gives both the next free position and the fitted height.
 */
#include "gui/window.h"

#include <vector>

#include "gui/kit.h"
#include "gui/press.h"

namespace gui {

// On a screen 500 wide, a share of 0.6 gives 300. Units ignores both arguments, and Fit returns
// what the caller worked out.
double Extent::resolve(double screen, double fitted) const {
    switch (mode) {
        case Mode::Units: return value;
        case Mode::Share: return value * screen;
        case Mode::Fit: return fitted;
    }
    return fitted;
}

Window::Window(Kit& kit, WindowSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

void Window::build() {
    // Width is not measured from the content: Fit falls back to 0.6 of the screen.
    double width = spec_.width.resolve(kit_.screen().width, 0.6 * kit_.screen().width);
    frame_ = std::make_unique<WindowFrame>(kit_, *root_, spec_.title, width, true);
    // Needs frame_ from the line above. No child is placed yet, so a fitted window starts at the
    // height of its chrome alone.
    fit();

    listen(frame_->body(), [this](const engine::TouchEvent& e) {
        if (e.phase == engine::Phase::Began && spec_.onPress) spec_.onPress();
        // Every phase is consumed, not just the press, so touches on the body do not pass to what
        // lies below.
        return true;
    });
    engine::Rect& close = *frame_->closeSurface();
    // Without onClose the window destroys itself inside its own touch handler. That works because
    // listen() holds a shared pointer to the widget until the handler returns.
    listen(close, pressListener(kit_.stage(), close,
                                {.up = [this] { spec_.onClose ? spec_.onClose() : kit_.destroy(*this); },
                                 .look = [this](bool pressed) { frame_->setCloseLook(pressed); }}));
    if (spec_.fadeMs > 0) kit_.fadeIn(*root_, spec_.fadeMs);
}

void Window::fit() {
    // With chrome of 60 and a content bottom of 200 the fitted height is 260.
    double fitted = frame_->chromeHeight() + contentBottom_.value_or(0);
    frame_->setHeight(spec_.height.resolve(kit_.screen().height, fitted));
}

double Window::width() const { return frame_->width(); }
double Window::height() const { return frame_->height(); }
double Window::contentWidth() const { return frame_->contentWidth(); }
double Window::contentHeight() const { return frame_->height() - frame_->chromeHeight(); }

Box Window::frame() const {
    const engine::Group& panel = frame_->panel();
    return {panel.x, panel.y, width(), height()};
}

// The first widget goes at 0 with no gap. After one that ends at 120, with a scaled spacing of 8,
// the next goes at 128.
double Window::nextTop() const { return contentBottom_ ? *contentBottom_ + kit_.px(kit_.theme().metrics.spacing) : 0; }

void Window::childPlaced(const Box& box) {
    // Takes the maximum so that a widget placed higher up does not shrink the window or pull the
    // next position back over earlier ones.
    contentBottom_ = std::max(contentBottom_.value_or(0), box.bottom());
    if (spec_.height.mode == Extent::Mode::Fit) fit();
}

Point Window::closePoint() const {
    const engine::Rect& close = *frame_->closeSurface();
    double x = close.x, y = close.y;
    close.parentToContent(x, y);
    return {x, y};
}

std::optional<Point> Window::bodyPoint() const {
    const engine::Rect& body = frame_->body();
    // A rect's x and y are its centre, so half the size is taken off to get the corner.
    double left = body.x - body.width / 2, top = body.y - body.height / 2;
    body.parentToContent(left, top);
    double pad = kit_.px(kit_.theme().metrics.padding), titleH = kit_.px(kit_.theme().metrics.titleHeight);
    // The bottom padding, then the title bar, then a grid over the whole body.
    std::vector<Point> probes = {{left + body.width / 2, top + body.height - pad / 2},
                                 {left + body.width * 0.4, top + titleH / 2}};
    // Steps of a tenth from 1 to 9 keep the 81 points off the edges, and the rows are tried from
    // the bottom up.
    for (int row = 9; row >= 1; --row)
        for (int col = 1; col <= 9; ++col)
            probes.push_back({left + body.width * col / 10, top + body.height * row / 10});
    for (const Point& p : probes) {
        auto targets = kit_.stage().touchTargetsAt(p.x, p.y);
        // The body must be the first target: anything ahead of it, such as a child widget or
        // another window, would get the touch instead. If no probe passes, the result is nullopt.
        if (!targets.empty() && targets.front().get() == &body) return p;
    }
    return std::nullopt;
}

void Window::describeInto(nlohmann::json& out) const { out["title"] = spec_.title; }

}  // namespace gui
