/*
 * Draws a box, its mark and a caption, and puts one clear touch surface over them. The state lives
 * in the spec; a touch or a setter changes it there, and showState() then derives colours, mark
 * and dimming from it. The setters need build() to have run, since showState() uses the shapes
 * made there.
 */
#include "gui/check_box.h"

#include "gui/draw.h"
#include "gui/kit.h"

namespace gui {

CheckBox::CheckBox(Kit& kit, CheckBoxSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

double CheckBox::naturalHeight(double) const { return kit_.px(kit_.theme().metrics.checkSize) * 1.6; }

void CheckBox::build() {
    const auto& m = kit_.theme().metrics;
    const auto& c = kit_.theme().colors;
    double size = kit_.px(m.checkSize), top = (box_.height - size) / 2;
    // The border is kept as well as the fill, because showState() recolours both.
    square_ = addRect(*root_, {0, top, size, size}, c.fieldBorder, kit_.px(6));
    squareFill_ = addRect(
        *root_,
        {kit_.px(m.border), top + kit_.px(m.border), size - 2 * kit_.px(m.border), size - 2 * kit_.px(m.border)},
        c.field, kit_.px(6) - kit_.px(m.border));
    mark_ = addText(*root_, kit_.text(Font::Icons, m.checkSize * 0.7), kit_.theme().glyph("check"), c.text);
    mark_->x = size / 2;
    mark_->y = square_->y;
    double gap = kit_.px(m.iconGap) * 1.4;
    auto* caption = addText(*root_, kit_.text(Font::Regular, m.textSize), spec_.caption, c.text);
    placeText(*caption, engine::Align::Left, size + gap, 0, square_->y);

    // Reaches from the box to the caption's end, so touching the gap or the text also flips it.
    // The caption's width must be measured by now.
    auto* surface = addSurface(*root_, {0, 0, square_->width + gap + caption->width, box_.height});
    listen(*surface, [this](const engine::TouchEvent& e) {
        if (e.phase == engine::Phase::Began && spec_.enabled) {
            // The state changes first, so a handler that reads checked() gets the new value.
            setChecked(!spec_.checked);
            if (spec_.onChange) spec_.onChange(spec_.checked);
        }
        return true;
    });
    // The shapes start with unchecked colours; this applies a spec that begins checked or
    // disabled.
    showState();
}

void CheckBox::showState() {
    const auto& c = kit_.theme().colors;
    square_->fill = spec_.checked ? c.accent : c.fieldBorder;
    squareFill_->fill = spec_.checked ? c.accent : c.field;
    mark_->visible = spec_.checked;
    root_->alpha = spec_.enabled ? 1.0 : 0.4;
}

void CheckBox::setChecked(bool checked) {
    spec_.checked = checked;
    showState();
}

void CheckBox::setEnabled(bool enabled) {
    spec_.enabled = enabled;
    showState();
}

Point CheckBox::boxPoint() const { return toContent(square_->x, square_->y); }

void CheckBox::describeInto(nlohmann::json& out) const {
    out["caption"] = spec_.caption;
    out["checked"] = spec_.checked;
    out["enabled"] = spec_.enabled;
}

}  // namespace gui
