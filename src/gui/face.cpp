/*
 * Draws a button-like plate and keeps its icon and caption centred as one block. The constructor
 * creates all shapes once in a group placed at the box's corner; later calls only change their
 * text, colours, position or alpha. Touch handling is left to the owner, which listens on
 * surface() and calls setPressed() and setEnabled().
 */
#include "gui/face.h"

#include "gui/draw.h"
#include "gui/kit.h"

namespace gui {

FaceStyle neutralFace(const Kit& kit) {
    const auto& c = kit.theme().colors;
    return {c.buttonTop,
            c.buttonBottom,
            c.buttonPressedTop,
            c.buttonPressedBottom,
            c.buttonBorder,
            c.text,
            kit.px(kit.theme().metrics.buttonRadius)};
}

FaceStyle accentFace(const Kit& kit) {
    const auto& c = kit.theme().colors;
    return {c.accent,
            c.accentBottom,
            c.accentPressed,
            c.accentPressed,
            c.buttonBorder,
            c.text,
            kit.px(kit.theme().metrics.buttonRadius)};
}

Face::Face(const Kit& kit, engine::Group& parent, Box box, FaceStyle style)
    : kit_(kit), style_(style), box_(box), group_(parent.add<engine::Group>()) {
    const auto& m = kit.theme().metrics;
    Box local{0, 0, box.width, box.height};
    group_->x = box.left;
    group_->y = box.top;
    // The shadow is added first so that it lies behind the plate. Coordinates from here on are
    // local to the group.
    Box shadow = local;
    shadow.top += kit.px(m.shadowOffset) * 0.6;
    addRect(*group_, shadow, kit.theme().colors.shadow, style.radius);
    fill_ = addFramed(*group_, local, style.border, style.top, style.radius, kit.px(m.border));
    fill_->gradient = true;
    fill_->fillBottom = style.bottom;
    // Both texts stay empty until setLabel() fills them.
    icon_ = addText(*group_, kit.text(Font::Icons, m.buttonTextSize), "", style.text);
    caption_ = addText(*group_, kit.text(Font::Bold, m.buttonTextSize), "", style.text);
}

void Face::setLabel(const FaceLabel& label) {
    label_ = label;
    layoutLabel();
}

void Face::layoutLabel() {
    double size = label_.textSize > 0 ? label_.textSize : kit_.theme().metrics.buttonTextSize;
    engine::Color color = label_.color.value_or(style_.text);
    setText(*icon_, kit_.text(Font::Icons, size), label_.glyph);
    setText(*caption_, kit_.text(label_.bold ? Font::Bold : Font::Regular, size), label_.caption);
    icon_->color = caption_->color = color;
    // The gap counts only when there is both an icon and a caption; otherwise a lone one would sit
    // off centre. In a box 120 wide, an icon of 20, a gap of 6 and a caption of 54 total 80, so
    // the icon starts at 20 and the caption at 46.
    double gap = label_.glyph.empty() || label_.caption.empty() ? 0 : kit_.px(kit_.theme().metrics.iconGap);
    double total = icon_->width + gap + caption_->width;
    double left = (box_.width - total) / 2;
    placeText(*icon_, engine::Align::Left, left, 0, box_.height / 2);
    placeText(*caption_, engine::Align::Left, left + icon_->width + gap, 0, box_.height / 2);
}

// Must use the same fonts, sizes and gap rule as layoutLabel(), or the label would not fit the
// width given here. The result is at least the theme's minimum width and has no upper limit, so
// callers cap it themselves.
double Face::naturalWidth(const Kit& kit, const FaceLabel& label) {
    const auto& m = kit.theme().metrics;
    double size = label.textSize > 0 ? label.textSize : m.buttonTextSize;
    double w = kit.measure(kit.text(label.bold ? Font::Bold : Font::Regular, size), label.caption);
    if (!label.glyph.empty()) {
        w += kit.measure(kit.text(Font::Icons, size), label.glyph);
        if (!label.caption.empty()) w += kit.px(m.iconGap);
    }
    return std::max(kit.px(m.buttonMinWidth), w + 2 * kit.px(m.buttonPadding));
}

void Face::setPressed(bool pressed) {
    fill_->fill = pressed ? style_.pressedTop : style_.top;
    fill_->fillBottom = pressed ? style_.pressedBottom : style_.bottom;
}

// Dims the whole group, shadow and label included, but does not stop touches; the owner's listener
// has to refuse them.
void Face::setEnabled(bool enabled) { group_->alpha = enabled ? 1.0 : 0.4; }

}  // namespace gui
