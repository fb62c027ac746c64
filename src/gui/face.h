// The face of anything pressable that looks like a button (buttons, dialog buttons, keys,
// the list's "Quit Editing" bar): a rounded gradient plate with a shadow, an optional icon
// and a caption, a pressed look and a dimmed disabled look.
#pragma once

#include <optional>
#include <string>

#include "engine/display.h"
#include "gui/widget.h"

namespace gui {

class Kit;
struct Theme;

struct FaceStyle {
    engine::Color top, bottom, pressedTop, pressedBottom, border, text;
    double radius = 0;
};

FaceStyle neutralFace(const Kit& kit);
FaceStyle accentFace(const Kit& kit);

struct FaceLabel {
    std::string caption{};
    std::string glyph{};  // icon glyph drawn left of the caption; empty: none
    double textSize = 0;  // before the kit's scale
    bool bold = true;
    std::optional<engine::Color> color{};  // default: the style's text colour
};

class Face {
public:
    Face(const Kit& kit, engine::Group& parent, Box box, FaceStyle style);
    void setLabel(const FaceLabel& label);
    void setPressed(bool pressed);
    void setEnabled(bool enabled);
    void setVisible(bool visible) { group_->visible = visible; }
    engine::Rect& surface() { return *fill_; }  // the object that takes the touches
    const Box& box() const { return box_; }

    // Width that holds the label with the theme's button padding.
    static double naturalWidth(const Kit& kit, const FaceLabel& label);

private:
    const Kit& kit_;
    FaceStyle style_;
    Box box_;
    engine::Group* group_;
    engine::Rect* fill_;
    engine::Text* icon_;
    engine::Text* caption_;
    FaceLabel label_;
    void layoutLabel();
};

}  // namespace gui
