// What modal windows and confirm dialogs share: the dimmed screen that takes every touch,
// and a centred panel with a title bar (the comment icon and the title) and an optional close box.
#pragma once

#include <string>

#include "engine/display.h"
#include "gui/widget.h"

namespace gui {

class Kit;

class WindowFrame {
public:
    WindowFrame(Kit& kit, engine::Group& root, const std::string& title, double width, bool closeBox);

    // Sets the panel's height and centres it on the screen.
    void setHeight(double height);
    double width() const { return width_; }
    double height() const { return height_; }
    // Title bar and padding above and below the content.
    double chromeHeight() const;
    double contentWidth() const;

    engine::Group& panel() { return *panel_; }
    engine::Group& content() { return *content_; }
    engine::Rect& body() { return *body_; }          // the panel's surface
    engine::Rect* closeSurface() { return close_; }  // null without a close box
    void setCloseLook(bool pressed);

private:
    Kit& kit_;
    double width_, height_ = 0;
    engine::Group* panel_;
    engine::Group* content_;
    engine::Rect* shadow_;
    engine::Rect* border_;
    engine::Rect* body_;
    engine::Rect* close_ = nullptr;
    engine::Circle* closeDisc_ = nullptr;
};

}  // namespace gui
